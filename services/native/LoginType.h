#pragma once

#include <cstdint>

namespace AmbrelNS {

// How an account signs in; passed to the native side as its integer.
enum class LoginType : int32_t {
    Guest = 0,   // an account bound to this device only
    Email = 1,   // an e-mail address and a password
    Phone = 2,   // a phone number and a one-time code
    Social = 3,  // the account of a social network app on the device
};

}  // namespace AmbrelNS
