// orivreg_bench_launch PROGRAM [ARGUMENTS...]: stamps the time on the monotonic clock into
// ORIVREG_BENCH_LAUNCH_NS and replaces itself with PROGRAM, so that the program can measure its
// own start-up from the moment it was executed, dynamic loading included.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fputs("usage: orivreg_bench_launch PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long nanoseconds =
        static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
    setenv("ORIVREG_BENCH_LAUNCH_NS", std::to_string(nanoseconds).c_str(), 1);
    execv(argv[1], argv + 1);
    std::perror("orivreg_bench_launch: exec");
    return 127;
}
