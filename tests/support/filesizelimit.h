// Running code as on a full disk: a file size limit makes every write past it fail with EFBIG
// (the signal it raises is ignored meanwhile), and the old limit comes back afterwards.
#pragma once

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace qvt::test {

template <typename F>
void WithFileSizeLimit(rlim_t Bytes, F&& Run) {
    rlimit Saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &Saved), 0);
    const auto OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit Small = Saved;
    Small.rlim_cur = Bytes;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &Small), 0);
    struct TRestore {
        const rlimit& Limit;
        decltype(OldHandler) Handler;
        ~TRestore() {
            ::setrlimit(RLIMIT_FSIZE, &Limit);
            std::signal(SIGXFSZ, Handler);
        }
    } Restore{Saved, OldHandler};
    Run();
}

} // namespace qvt::test
