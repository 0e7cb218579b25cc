/*
 * Turns a password and salt into a key and IV, then encrypts or decrypts whole buffers with them
 * through OpenSSL. Derive must succeed first to get a cipher this way; Encrypt and Decrypt then
 * share Run, which differs only by a direction flag. Each call to Run makes its own context and
 * starts again from the stored IV, so no state carries over between messages.
 */
#include "platform/crypto/AesCipher.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

namespace simmer {

namespace {
struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

void SetError(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
    // Runs even when the caller passed no error string, so that a failure here leaves nothing in
    // OpenSSL's per-thread error queue for a later call to find.
    ERR_clear_error();
}

bool Run(bool encrypt, const AesCipher& cipher, std::string_view input, std::string& out, std::string* error) {
    CtxPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx) {
        SetError(error, "cipher context could not be created");
        return false;
    }
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, cipher.Key().data(), cipher.Iv().data(),
                          encrypt ? 1 : 0) != 1) {
        SetError(error, "cipher could not be initialised");
        return false;
    }
    // Two spare blocks cover what Update and Final can add. Encrypting 16 bytes writes 16 in
    // Update and a full padding block in Final, 32 in all, within the 48 reserved.
    std::string buffer(input.size() + 2 * AesCipher::IvSize, '\0');
    int length = 0;
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(buffer.data()), &length,
                         reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size())) != 1) {
        SetError(error, encrypt ? "encryption failed" : "decryption failed");
        return false;
    }
    int tail = 0;
    // Final writes after Update's bytes. When decrypting, Update holds back the last block, and
    // its padding is checked here.
    if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(buffer.data()) + length, &tail) != 1) {
        SetError(error, encrypt ? "encryption failed" : "padding is invalid and cannot be removed");
        return false;
    }
    buffer.resize(static_cast<std::size_t>(length + tail));
    // Assigned only after every step succeeded, so a failure leaves the caller's string as it was.
    out = std::move(buffer);
    return true;
}
}  // namespace

std::optional<AesCipher> AesCipher::Derive(std::string_view password, std::span<const std::uint8_t> salt,
                                           int iterations, std::string* error) {
    if (iterations <= 0) {
        SetError(error, "key derivation needs a positive iteration count");
        return std::nullopt;
    }
    std::array<std::uint8_t, KeySize + IvSize> derived{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(derived.size()),
                          derived.data()) != 1) {
        SetError(error, "key derivation failed");
        return std::nullopt;
    }
    std::array<std::uint8_t, KeySize> key{};
    std::array<std::uint8_t, IvSize> iv{};
    std::copy(derived.begin(), derived.begin() + KeySize, key.begin());
    std::copy(derived.begin() + KeySize, derived.end(), iv.begin());
    return AesCipher(key, iv);
}

bool AesCipher::Encrypt(std::string_view plain, std::string& out, std::string* error) const {
    return Run(true, *this, plain, out, error);
}

bool AesCipher::Decrypt(std::string_view cipherText, std::string& out, std::string* error) const {
    // Padding always adds 1 to 16 bytes, so even an empty plaintext encrypts to 16, and empty
    // ciphertext cannot be valid. IvSize doubles as the block size: 17 bytes leave a remainder of
    // 1 and are refused.
    if (cipherText.empty() || cipherText.size() % IvSize != 0) {
        SetError(error, "the encrypted data is not a whole number of blocks");
        return false;
    }
    return Run(false, *this, cipherText, out, error);
}

}  // namespace simmer
