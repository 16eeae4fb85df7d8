// Runs part of a test as a user who is not root. Root may write anywhere, so tests of what the
// system refuses an ordinary user run that part as the user "nobody", in a child process.
#pragma once

#include <csignal>
#include <cstdlib>
#include <functional>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace morvane::test {

struct OtherUser {
    uid_t user;
    gid_t group;
};

// Who `runAsOtherUser` runs as: the current user if that is not root, else "nobody".
inline std::optional<OtherUser> otherUser() {
    if (::geteuid() != 0) {
        return OtherUser{::geteuid(), ::getegid()};
    }
    const passwd* const nobody = ::getpwnam("nobody");
    if (nobody == nullptr) {
        return std::nullopt;
    }
    return OtherUser{nobody->pw_uid, nobody->pw_gid};
}

// A third user, whose files the other user may be given a share of: "morvane-test", made as a
// system user without a home where root may and it is missing. Empty where there is none.
inline std::optional<OtherUser> secondUser() {
    const char* const name = "morvane-test";
    if (::getpwnam(name) == nullptr && ::geteuid() == 0 &&
        std::system("useradd --system --no-create-home --shell /usr/sbin/nologin morvane-test "
                    ">/dev/null 2>&1") != 0) {
        return std::nullopt;
    }
    const passwd* const user = ::getpwnam(name);
    return user ? std::optional(OtherUser{user->pw_uid, user->pw_gid}) : std::nullopt;
}

// What `part` returned, run in a child process once `prepare` (false if it could not) set it up,
// while `meanwhile` ran here with the child's id (false: the child is ended); empty if the child
// could not run or died.
inline std::optional<std::string> inChild(const std::function<bool()>& prepare,
                                          const std::function<std::string()>& part,
                                          const std::function<bool(pid_t)>& meanwhile = {}) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string result;
        try {
            if (!prepare()) {
                ::_exit(2);
            }
            result = part();
        } catch (...) {
            ::_exit(4); // as a program that dies of it would, not on into the tests
        }
        const bool sent = ::write(channel[1], result.data(), result.size()) ==
                          static_cast<ssize_t>(result.size());
        ::_exit(sent ? 0 : 3);
    }
    ::close(channel[1]);
    if (child > 0 && meanwhile && !meanwhile(child)) {
        ::kill(child, SIGKILL);
    }
    std::string result;
    char buffer[512];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        result.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int exitStatus = 0;
    const bool ran = child > 0 && ::waitpid(child, &exitStatus, 0) == child &&
                     WIFEXITED(exitStatus) && WEXITSTATUS(exitStatus) == 0;
    return ran ? std::optional(result) : std::nullopt;
}

// What `part` returned, run as the other user; empty if it could not run as one.
inline std::optional<std::string> runAsOtherUser(const std::function<std::string()>& part) {
    const std::optional<OtherUser> user = otherUser();
    if (!user) {
        return std::nullopt;
    }
    if (::geteuid() != 0) {
        return part();
    }
    return inChild(
        [&] {
            return ::setgroups(0, nullptr) == 0 && ::setgid(user->group) == 0 &&
                   ::setuid(user->user) == 0;
        },
        part);
}

// In CI a test that needs another user must get one; elsewhere it may be skipped.
#define MORVANE_REQUIRE_OTHER_USER(ran)                                                            \
    do {                                                                                           \
        if (!(ran)) {                                                                              \
            if (std::getenv("CI") != nullptr) {                                                    \
                FAIL() << "could not run as a user who is not root";                               \
            }                                                                                      \
            GTEST_SKIP() << "no user who is not root to run as";                                   \
        }                                                                                          \
    } while (false)

} // namespace morvane::test
