// Encrypted preference values: any stored text either opens into a value or is rejected with a
// reason; what opens seals and opens again to the same bytes, and any bytes survive sealing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/AesCipher.h"
#include "save/EncryptedValue.h"

namespace {
const simmer::AesCipher& Cipher() {
    // A fuzzing key, derived once: the game's own pair is a build setting, not needed here.
    static const simmer::AesCipher cipher = [] {
        const std::uint8_t salt[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        return *simmer::AesCipher::Derive("1234567890123456", salt, 1000);
    }();
    return cipher;
}

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const simmer::AesCipher& cipher = Cipher();

    std::string bytes;
    std::string error;
    if (simmer::EncryptedValue::Open(cipher, input, bytes, error)) {
        std::int32_t number = 0;
        std::string text;
        const bool isInt = simmer::EncryptedValue::DeserializeInt(bytes, number, error);
        const bool isString = simmer::EncryptedValue::DeserializeString(bytes, text, error);
        Check(!(isInt && isString));
        if (isInt) {
            Check(simmer::EncryptedValue::SerializeInt(number) == bytes);
        }
        if (isString) {
            Check(simmer::EncryptedValue::SerializeString(text) == bytes);
        }
        std::string sealed;
        std::string reopened;
        Check(simmer::EncryptedValue::Seal(cipher, bytes, sealed, error));
        Check(simmer::EncryptedValue::Open(cipher, sealed, reopened, error) && reopened == bytes);
    } else {
        Check(!error.empty());
    }

    std::string sealed;
    std::string opened;
    Check(simmer::EncryptedValue::Seal(cipher, input, sealed, error));
    Check(simmer::EncryptedValue::Open(cipher, sealed, opened, error) && opened == input);
    return 0;
}
