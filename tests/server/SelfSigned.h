#pragma once
// A self-signed certificate and its key, made for a test in a given folder: an EC P-256 key, valid from
// an hour ago for a day, naming the given subjectAltName entries ("IP:127.0.0.1,DNS:localhost"). It is
// its own authority, so a client that trusts the certificate file trusts the server that shows it.

#include "server/RedeemServer.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace ServerTest {

namespace Detail {

inline bool AddExtension(X509* cert, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (ext == nullptr) {
        return false;
    }
    const bool added = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return added;
}

inline bool WritePem(const std::filesystem::path& path, mode_t mode, const auto& write) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
    if (fd < 0) {
        return false;
    }
    std::unique_ptr<FILE, decltype(&std::fclose)> file(::fdopen(fd, "wb"), &std::fclose);
    if (!file) {
        ::close(fd);
        return false;
    }
    return write(file.get()) == 1;
}

}  // namespace Detail

// Writes folder/<name>.pem and folder/<name>.key (owner-only); empty names on failure.
inline Redeem::TlsFiles MakeSelfSigned(const std::filesystem::path& folder, const std::string& name,
                                       const std::string& altNames = "IP:127.0.0.1,DNS:localhost") {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), &X509_free);
    if (!key || !cert) {
        return {};
    }
    X509* c = cert.get();
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), 1);
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c), 24 * 3600);
    X509_set_pubkey(c, key.get());
    X509_NAME* subject = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
    X509_set_issuer_name(c, subject);
    const bool extended = Detail::AddExtension(c, NID_basic_constraints, "critical,CA:TRUE") &&
                          Detail::AddExtension(c, NID_key_usage, "critical,digitalSignature,keyCertSign") &&
                          Detail::AddExtension(c, NID_ext_key_usage, "serverAuth") &&
                          Detail::AddExtension(c, NID_subject_alt_name, altNames) &&
                          Detail::AddExtension(c, NID_subject_key_identifier, "hash");
    if (!extended || X509_sign(c, key.get(), EVP_sha256()) == 0) {
        return {};
    }
    Redeem::TlsFiles files{(folder / (name + ".pem")).string(), (folder / (name + ".key")).string()};
    const bool written =
        Detail::WritePem(files.certificate, 0644, [&](FILE* f) { return PEM_write_X509(f, c); }) &&
        Detail::WritePem(files.key, 0600, [&](FILE* f) {
            return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        });
    return written ? files : Redeem::TlsFiles{};
}

}  // namespace ServerTest
