#pragma once

#include <sys/types.h>
#include <unistd.h>

namespace orivreg::testing {

// While it lives, a test run by root acts as the user "nobody", so that file permissions apply
// to it as to any user; a test run by anyone else is left as it is. Only the effective ids
// change, so the destructor can take root's back.
class Unprivileged {
public:
    Unprivileged() {
        if (::geteuid() == 0) {
            m_changed = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
        }
    }
    ~Unprivileged() {
        if (m_changed) {
            [[maybe_unused]] const int user = ::seteuid(0);
            [[maybe_unused]] const int group = ::setegid(0);
        }
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

    // False only where root could not give up its rights.
    bool Active() const { return ::geteuid() != 0; }

private:
    static constexpr uid_t kNobody = 65534;
    bool m_changed = false;
};

}  // namespace orivreg::testing
