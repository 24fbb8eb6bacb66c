#pragma once
// Shared set-up of the framework service tests: a fresh data folder as the app's persistent and data
// paths, a virtual main loop, a container that the framework's static code reaches, and a clean clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "framework/extra/Services.h"
#include "framework/time/ExtraTime.h"
#include "platform/app/Container.h"
#include "platform/io/Files.h"
#include "platform/loop/MainLoop.h"

#include "support/TempFolder.h"

namespace FrameworkTest {

using TempFolder = TestSupport::TempFolder;

// The whole content of a file ("<missing>" when it cannot be read).
inline std::string FileText(const std::filesystem::path& path) {
    Core::Result<std::string> r = Io::Files::Read(path);
    return r.value_or("<missing>");
}

inline const std::string kBom = "\xEF\xBB\xBF";

class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() {
        oldPersistent_ = Io::AppPaths::persistentDataPath();
        oldData_ = Io::AppPaths::dataPath();
        Io::AppPaths::SetPersistentDataPath(folder_.Path() / "persistent");
        Io::AppPaths::SetDataPath(folder_.Path() / "data");
        Norvik::Extra::Services::Use(&services_);
        Norvik::Extra::Utils::ExtraTime::Reset();
    }
    ~ServicesTest() override {
        Norvik::Extra::Services::Use(nullptr);
        Norvik::Extra::Utils::ExtraTime::Reset();
        Io::AppPaths::SetPersistentDataPath(oldPersistent_);
        Io::AppPaths::SetDataPath(oldData_);
    }
    std::filesystem::path Persistent() const { return folder_.Path() / "persistent"; }

    TempFolder folder_;
    Loop::MainLoop loop_{Loop::ClockMode::Virtual};
    App::Container services_;

private:
    std::filesystem::path oldPersistent_;
    std::filesystem::path oldData_;
};

}  // namespace FrameworkTest
