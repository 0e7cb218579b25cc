#pragma once
// Test URL opener: records each address and answers as told.
#include <string>
#include <vector>

#include "platform/services/DeviceServices.h"

namespace simmer {

class FakeUrlOpener final : public IUrlOpener {
public:
    bool OpenURL(const std::string& url) override {
        opened.push_back(url);
        return succeed;
    }

    bool succeed = true;
    std::vector<std::string> opened;
};

}  // namespace simmer
