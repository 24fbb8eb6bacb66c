#pragma once
// A redeem-server (or any program) run as a child process for the program tests.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace ServerTest {

inline const std::string kProgram = TILECHAIN_BINARY_DIR "/server/redeem-server";

// A child process with its stdout on a pipe.
struct Child {
    pid_t pid = -1;
    FILE* out = nullptr;

    // errPath: where its stderr goes (empty: this process's stderr). Everything the child needs is made
    // before the fork: other threads of a test may hold the allocator's lock at that moment.
    static Child Start(std::vector<std::string> args, const std::vector<std::string>& env = {},
                       const std::string& errPath = {}) {
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> extra = env;
        std::vector<char*> envp;
        for (auto& e : extra) {
            envp.push_back(e.data());  // first, so a lookup finds them before an inherited one
        }
        for (char** e = environ; *e != nullptr; ++e) {
            envp.push_back(*e);
        }
        envp.push_back(nullptr);
        const int err = errPath.empty() ? -1 : ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        int fds[2];
        if (pipe(fds) != 0) {
            return {};
        }
        pid_t pid = fork();
        if (pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            if (err >= 0) {
                dup2(err, STDERR_FILENO);
            }
            close(fds[0]);
            close(fds[1]);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        if (err >= 0) {
            close(err);
        }
        close(fds[1]);
        return Child{pid, fdopen(fds[0], "r")};
    }

    std::string ReadLine() {
        char line[256] = {};
        return fgets(line, sizeof line, out) != nullptr ? std::string(line) : std::string();
    }

    std::string ReadAll() {
        std::string all;
        for (std::string line; !(line = ReadLine()).empty();) {
            all += line;
        }
        return all;
    }

    int Wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        if (out != nullptr) {
            fclose(out);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
};

}  // namespace ServerTest
