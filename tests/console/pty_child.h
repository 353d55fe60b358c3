// SPDX-License-Identifier: MIT
#pragma once
// A child process on a pseudo-terminal, for the tests of the real terminal console.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace ampworks::test {

// A child process running a TerminalConsole on a pty. It reports on a pipe, one line per
// event; the parent keeps reading the pty so the child never blocks writing to it.
class PtyChild {
public:
    template <typename Body>
    PtyChild(const char* term, Body body, int rows = 25, int cols = 80) {
        int fds[2];
        if (pipe(fds) != 0) std::abort();
        struct winsize ws {};
        ws.ws_row = (unsigned short)rows;
        ws.ws_col = (unsigned short)cols;
        pid_ = forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ == 0) {
            close(fds[0]);
            // As a shell starts a program: nothing ignored, whatever ran this test did.
            for (int sig = 1; sig < NSIG; ++sig) {
                struct sigaction now {};
                if (sigaction(sig, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) && now.sa_handler == SIG_IGN)
                    signal(sig, SIG_DFL);
            }
            setenv("TERM", term, 1);
            setenv("LANG", "C.UTF-8", 1);
            unsetenv("LC_ALL");
            int status = 0;
            try {
                body(fds[1]);
            } catch (...) { status = 3; }
            _exit(status);
        }
        close(fds[1]);
        report_ = fds[0];
    }
    ~PtyChild() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
        close(report_);
    }

    void send(const std::string& bytes) {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    void hangUp() {
        close(master_);
        master_ = -1;
    }
    pid_t pid() const { return pid_; }
    // The terminal's modes as the program sees them.
    struct termios modes() const {
        struct termios t {};
        tcgetattr(master_, &t);
        return t;
    }
    // Bytes the child wrote to the terminal so far.
    const std::string& output() const { return output_; }

    // The next report line, or "" after the timeout.
    std::string nextLine(int timeoutMs = 3000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            auto nl = pending_.find('\n');
            if (nl != std::string::npos) {
                std::string line = pending_.substr(0, nl);
                pending_.erase(0, nl + 1);
                return line;
            }
            const int left =
                int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                        .count());
            if (left <= 0 || !pump(left)) return "";
        }
    }
    // Keeps draining the terminal until it has been quiet for quietMs.
    void drain(int quietMs = 100) {
        while (pumpTerminalOnly(quietMs)) {}
    }
    // The exit status, or -1 if the child does not end in time.
    int waitExit(int timeoutMs = 3000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                reaped_ = true;
                // What it wrote last may still wait in the terminal.
                while (pumpTerminalOnly(0)) {}
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            pumpTerminalOnly(10);
        }
        return -1;
    }

private:
    bool pump(int timeoutMs) {
        struct pollfd p[2] = {{report_, POLLIN, 0}, {master_, POLLIN, 0}};
        const int n = poll(p, master_ >= 0 ? 2 : 1, timeoutMs);
        if (n <= 0) return false;
        char buf[4096];
        if (master_ >= 0 && (p[1].revents & POLLIN)) {
            ssize_t r = read(master_, buf, sizeof buf);
            if (r > 0) output_.append(buf, size_t(r));
        }
        if (p[0].revents & (POLLIN | POLLHUP)) {
            ssize_t r = read(report_, buf, sizeof buf);
            if (r <= 0) return false;
            pending_.append(buf, size_t(r));
        }
        return true;
    }
    bool pumpTerminalOnly(int timeoutMs) {
        if (master_ < 0) return false;
        struct pollfd p = {master_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0 || !(p.revents & POLLIN)) return false;
        char buf[4096];
        ssize_t r = read(master_, buf, sizeof buf);
        if (r <= 0) return false;
        output_.append(buf, size_t(r));
        return true;
    }

    pid_t pid_ = -1;
    int master_ = -1;
    int report_ = -1;
    bool reaped_ = false;
    std::string pending_;
    std::string output_;
};

}  // namespace ampworks::test
