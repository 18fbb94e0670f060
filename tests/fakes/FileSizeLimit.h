#pragma once

#include <csignal>
#include <sys/resource.h>

// Makes the disk look nearly full: while it lives, no file of this process can
// grow beyond the limit, and writes past it fail with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long pvBytes) {
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit lvLimit = FOld;
        lvLimit.rlim_cur = rlim_t(pvBytes);
        setrlimit(RLIMIT_FSIZE, &lvLimit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};
