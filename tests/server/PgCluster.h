#pragma once
// A throwaway PostgreSQL cluster for tests and benchmarks: initdb in a temporary folder, the server on
// 127.0.0.1 and a free port with its socket in that folder, stopped and removed by the destructor.
// Run as root, the cluster runs as "nobody" (PostgreSQL refuses root). The server gets SIGQUIT if the
// process that started it dies, so a crashed test leaves no cluster behind. No test framework here.
//
//   ServerTest::PgCluster& cluster = ServerTest::PgCluster::Shared();
//   if (!cluster.Available()) { skip: cluster.Missing() says why }
//   std::string url = cluster.NewDatabase();   // empty on failure, see status()

#include "platform/core/Status.h"

#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <pqxx/pqxx>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace ServerTest {

class PgCluster {
public:
    // The folder with initdb and postgres: TILECHAIN_PG_BIN, the newest /usr/lib/postgresql/*/bin, or
    // PATH. Empty when there is none.
    static std::filesystem::path FindBinaries() {
        namespace fs = std::filesystem;
        const auto has = [](const fs::path& dir) {
            return fs::exists(dir / "initdb") && fs::exists(dir / "postgres");
        };
        if (const char* env = std::getenv("TILECHAIN_PG_BIN"); env != nullptr && has(env)) {
            return env;
        }
        std::error_code ec;
        fs::path best;
        for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
            if (has(entry.path() / "bin") && (best.empty() || entry.path() > best.parent_path())) {
                best = entry.path() / "bin";
            }
        }
        if (!best.empty()) {
            return best;
        }
        std::stringstream path(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
        for (std::string dir; std::getline(path, dir, ':');) {
            if (!dir.empty() && has(dir)) {
                return dir;
            }
        }
        return {};
    }

    // One cluster for the whole test program, stopped at exit.
    static PgCluster& Shared() {
        static PgCluster cluster;
        return cluster;
    }

    // durable: fsync on, as a production database runs (benchmarks); off by default, for test speed.
    explicit PgCluster(bool durable = false) : bin_(FindBinaries()), durable_(durable) {
        if (bin_.empty()) {
            return;
        }
        char pattern[] = "/tmp/tilechain-pg-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            status_ = Core::IoError("cannot make a temporary folder");
            return;
        }
        dir_ = pattern;
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (nobody == nullptr) {
                status_ = Core::FailedPreconditionError("running as root and there is no user nobody");
                return;
            }
            uid_ = nobody->pw_uid;
            gid_ = nobody->pw_gid;
            if (chown(dir_.c_str(), uid_, gid_) != 0) {
                status_ = Core::IoError("cannot hand " + dir_.string() + " to nobody");
                return;
            }
        }
        const int rc = Run({(bin_ / "initdb").string(), "-D", (dir_ / "data").string(), "-U", "postgres",
                            "--auth=trust", "-E", "UTF8", "--locale=C", "-N"},
                           dir_ / "initdb.log");
        if (rc != 0) {
            status_ = Core::InternalError("initdb failed: " + Tail(dir_ / "initdb.log"));
            return;
        }
        // Another program may take the free port before the server binds it: then another one.
        for (int attempt = 0; attempt < 3; ++attempt) {
            port_ = FreePort();
            status_ = Start();
            if (status_.ok() || status_.kind() != Core::StatusKind::Unavailable) {
                break;
            }
        }
    }

    ~PgCluster() {
        Stop();
        std::error_code ec;
        if (!dir_.empty()) {
            std::filesystem::remove_all(dir_, ec);
        }
    }
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    bool Available() const { return !bin_.empty(); }
    static std::string Missing() {
        return "PostgreSQL binaries (initdb, postgres) not found in TILECHAIN_PG_BIN, "
               "/usr/lib/postgresql/*/bin or PATH: install postgresql (scripts/install-deps)";
    }
    const Core::Status& status() const { return status_; }
    int Port() const { return port_; }

    // The URL of the database name on this cluster.
    std::string Url(const std::string& database = "postgres", const std::string& password = {}) const {
        return "postgresql://postgres" + (password.empty() ? "" : ":" + password) + "@127.0.0.1:" +
               std::to_string(port_) + "/" + database;
    }

    // A fresh, empty database; its URL, or empty on failure.
    std::string NewDatabase() {
        if (!status_.ok()) {
            return {};
        }
        const std::string name = "t" + std::to_string(getpid()) + "_" + std::to_string(next_++);
        try {
            pqxx::connection admin(Url());
            pqxx::nontransaction tx(admin);
            tx.exec("CREATE DATABASE " + name);
        } catch (const std::exception& e) {
            status_ = Core::InternalError(std::string("cannot create a database: ") + e.what());
            return {};
        }
        return Url(name);
    }

    // Stops the server (fast shutdown); the data stays for Start.
    void Stop() {
        if (pid_ <= 0) {
            return;
        }
        kill(pid_, SIGINT);
        for (int i = 0; i < 200; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    // Starts the server on the data made by the constructor and waits until it takes connections.
    Core::Status Start() {
        if (pid_ > 0) {
            return Core::Status::Ok();
        }
        const std::string socketDir = (dir_ / "sock").string();
        std::filesystem::create_directories(socketDir);
        if (uid_ != 0 && chown(socketDir.c_str(), uid_, gid_) != 0) {
            return Core::IoError("cannot hand the socket folder to nobody");
        }
        pid_ = Spawn({(bin_ / "postgres").string(), "-D", (dir_ / "data").string(), "-p",
                      std::to_string(port_), "-k", socketDir, "-h", "127.0.0.1", "-c", durable_ ? "fsync=on" : "fsync=off",
                      "-c", "max_connections=200"},
                     dir_ / "postgres.log", true);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return Core::UnavailableError("postgres did not start: " + Tail(dir_ / "postgres.log"));
            }
            try {
                pqxx::connection probe(Url());
                return Core::Status::Ok();
            } catch (const std::exception&) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        return Core::DeadlineExceededError("postgres did not take connections within 30 s");
    }

private:
    // Forks a child (as nobody when root) with its output in log; returns its pid.
    pid_t Spawn(std::vector<std::string> args, const std::filesystem::path& log, bool dieWithParent) const {
        const pid_t parent = getpid();
        const pid_t pid = fork();
        if (pid != 0) {
            return pid;
        }
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd >= 0) {
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
            close(fd);
        }
        if (uid_ != 0 && (setgroups(0, nullptr) != 0 || setgid(gid_) != 0 || setuid(uid_) != 0)) {
            _exit(126);
        }
        // After setuid, which clears it.
        if (dieWithParent && (prctl(PR_SET_PDEATHSIG, SIGQUIT) != 0 || getppid() != parent)) {
            _exit(125);
        }
        if (chdir(dir_.c_str()) != 0) {
            _exit(124);
        }
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }

    int Run(std::vector<std::string> args, const std::filesystem::path& log) const {
        const pid_t pid = Spawn(std::move(args), log, false);
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    static int FreePort() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port = ntohs(address.sin_port);
        }
        close(fd);
        return port;
    }

    static std::string Tail(const std::filesystem::path& log) {
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        const std::string all = text.str();
        return all.size() > 600 ? all.substr(all.size() - 600) : all;
    }

    std::filesystem::path bin_;
    bool durable_ = false;
    std::filesystem::path dir_;
    Core::Status status_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    int port_ = 0;
    pid_t pid_ = -1;
    std::atomic<int> next_{0};
};

}  // namespace ServerTest
