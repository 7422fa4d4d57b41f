#include "platform/Printer.h"

#include <dlfcn.h>
#include <link.h>

#include <cstddef>
#include <string>
#include <vector>

namespace orivreg {
namespace {

// Found through the program's run path: beside the installed program, or in the build tree.
constexpr const char* kPrintModule = "liborivreg_print.so";
constexpr const char* kPrintModuleEntry = "orivreg_create_printer_service";

using CreateService = PrinterService* (*)();

// The directories the program's own library search runs through, its run path included.
std::vector<std::string> ProgramSearchPath() {
    void* program = dlopen(nullptr, RTLD_NOW);
    Dl_serinfo size{};
    if (!program || dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0) {
        return {};
    }
    std::vector<std::max_align_t> buffer(size.dls_size / sizeof(std::max_align_t) + 1);
    auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
    *info = size;
    if (dlinfo(program, RTLD_DI_SERINFO, info) != 0) {
        return {};
    }
    std::vector<std::string> directories;
    for (unsigned int i = 0; i < info->dls_cnt; ++i) {
        directories.emplace_back(info->dls_serpath[i].dls_name);
    }
    return directories;
}

void* OpenPrintModule() {
    // Called from the program itself, dlopen searches the program's run path.
    if (void* module = dlopen(kPrintModule, RTLD_NOW | RTLD_LOCAL)) {
        return module;
    }
    // A sanitizer's dlopen searches its own run path instead: walk the program's.
    for (const std::string& directory : ProgramSearchPath()) {
        const std::string path = directory + '/' + kPrintModule;
        if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            return module;
        }
    }
    return nullptr;
}

std::unique_ptr<PrinterService> LoadPrintModule() {
    // The module stays loaded for the life of the process, as the service's code lives in it.
    void* module = OpenPrintModule();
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

QString CupsPrinterService::ChoosePrinter() {
    PrinterService* module = Module();
    return module ? module->ChoosePrinter() : QString();
}

PrintOutcome CupsPrinterService::PrintPageOn(const QString& printerName,
                                             const QString& documentName,
                                             const PagePainter& paintPage) {
    PrinterService* module = Module();
    return module ? module->PrintPageOn(printerName, documentName, paintPage)
                  : PrintOutcome::Refused;
}

PrintOutcome CupsPrinterService::LastJobOutcome() {
    PrinterService* module = Module();
    return module ? module->LastJobOutcome() : PrintOutcome::Refused;
}

}  // namespace orivreg
