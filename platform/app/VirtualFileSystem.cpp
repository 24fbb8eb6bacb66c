/*
 * Maps an asset path to a file below a root folder and reads it whole, returning failures as
 * results. LoadBytes checks the path's text before it touches the disk, then the file's kind, then
 * reads; LoadBytesAsync wraps that same load. An instance takes the process-wide default root when
 * it is constructed, so changing the default later does not move it.
 */
#include "platform/app/VirtualFileSystem.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/app/Container.h"

namespace App {

namespace {

// A function-local static is built on first use, so the root exists even for a caller that runs
// during static initialisation.
std::filesystem::path& DefaultRoot() {
    static std::filesystem::path root = "Assets";
    return root;
}

}  // namespace

std::filesystem::path VirtualFileSystem::DefaultAssetRoot() {
    return DefaultRoot();
}

void VirtualFileSystem::SetDefaultAssetRoot(std::filesystem::path root) {
    DefaultRoot() = std::move(root);
}

VirtualFileSystem::VirtualFileSystem() : root_(DefaultAssetRoot()) {}

VirtualFileSystem::VirtualFileSystem(std::filesystem::path root) : root_(std::move(root)) {}

Core::Result<std::string> VirtualFileSystem::LoadBytes(std::string_view path) const {
    const std::string quoted = "\"" + std::string(path) + "\"";
    std::filesystem::path relative(path);
    // has_root_path also catches a Windows path with just a drive, such as "C:x", which could
    // replace root_ when joined to it.
    if (path.empty() || relative.has_root_path()) {
        return Core::InvalidArgumentError("asset path " + quoted + " is not relative to the asset root");
    }
    // Whole parts are compared: "a..b" passes, while "a/../b" is refused although it would stay
    // inside the root.
    for (const auto& part : relative) {
        if (part == "..") {
            return Core::InvalidArgumentError("asset path " + quoted + " leaves the asset root");
        }
    }
    auto first = relative.begin();
    // Drops one leading "Assets" only: "Assets/a.bytes" becomes "a.bytes", and
    // "Assets/Assets/a.bytes" becomes "Assets/a.bytes".
    if (first != relative.end() && *first == "Assets") {
        std::filesystem::path rest;
        for (auto it = std::next(first); it != relative.end(); ++it) {
            rest /= *it;
        }
        relative = rest;
    }
    if (relative.empty()) {
        return Core::InvalidArgumentError("asset path " + quoted + " names no file");
    }
    const std::filesystem::path file = root_ / relative;
    std::error_code ec;
    const auto kind = std::filesystem::status(file, ec).type();
    // Tested before ec, because status() may also set ec for a missing file.
    if (kind == std::filesystem::file_type::not_found) {
        return Core::NotFoundError("asset " + quoted + " not found");
    }
    if (ec || kind != std::filesystem::file_type::regular) {
        return Core::IoError("asset " + quoted + " is not a readable file");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return Core::IoError("asset " + quoted + " could not be opened");
    }
    // One read of the whole file: the size is known, and a byte-wise copy costs more than the rest of
    // a small asset's load.
    const auto size = std::filesystem::file_size(file, ec);
    std::string bytes(ec ? 0 : static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Cuts the zero padding when the file shrank and fewer bytes arrived than its size promised.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        return Core::IoError("asset " + quoted + " could not be read");
    }
    // A file that grew since its size was taken is read to its end.
    bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
    if (in.bad()) {
        return Core::IoError("asset " + quoted + " could not be read");
    }
    return bytes;
}

Async::Task<Core::Result<std::string>> VirtualFileSystem::LoadBytesAsync(std::string path) const {
    co_return LoadBytes(path);
}

void VirtualFileSystem::Release(std::string_view) {}

void VirtualFileSystemProvider::Register(Container& services) {
    services.Singleton<VirtualFileSystem>();
}

}  // namespace App
