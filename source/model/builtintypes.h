// The built-in elements a style belongs to, asked once for several tests.
#pragma once

#include <cstdint>

class ScriptStyle;

// The built-in element indices of the style and its base chain as bits:
// bit i is set exactly when style.IsBuiltinType(i) holds. For callers that
// test one style for several elements, so that the chain is walked once.
uint32_t GetBuiltinTypes(const ScriptStyle& style);
