#include "platform/Printer.h"

#include <dlfcn.h>

namespace orivreg {
namespace {

// Found through the program's run path: beside the installed program, or in the build tree.
constexpr const char* kPrintModule = "liborivreg_print.so";
constexpr const char* kPrintModuleEntry = "orivreg_create_printer_service";

using CreateService = PrinterService* (*)();

std::unique_ptr<PrinterService> LoadPrintModule() {
    // Called from the program itself, dlopen searches the program's run path; the module stays
    // loaded for the life of the process, as the service's code lives in it.
    void* module = dlopen(kPrintModule, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        return nullptr;
    }
    const auto create = reinterpret_cast<CreateService>(dlsym(module, kPrintModuleEntry));
    return std::unique_ptr<PrinterService>(create ? create() : nullptr);
}

}  // namespace

CupsPrinterService::CupsPrinterService() = default;
CupsPrinterService::~CupsPrinterService() = default;

PrinterService* CupsPrinterService::Module() const {
    if (!m_loadTried) {
        m_loadTried = true;
        m_module = LoadPrintModule();
    }
    return m_module.get();
}

int CupsPrinterService::InstalledPrinterCount() const {
    PrinterService* module = Module();
    return module ? module->InstalledPrinterCount() : 0;
}

PrintOutcome CupsPrinterService::PrintPage(const QString& documentName,
                                           const PagePainter& paintPage) {
    PrinterService* module = Module();
    return module ? module->PrintPage(documentName, paintPage) : PrintOutcome::Refused;
}

PrintOutcome CupsPrinterService::LastJobOutcome() {
    PrinterService* module = Module();
    return module ? module->LastJobOutcome() : PrintOutcome::Refused;
}

}  // namespace orivreg
