// The security word that the tests' relays and sessions share; there is no
// word the program falls back on.
#pragma once

inline constexpr const char* kTestSecurityWord = "cinder path";
