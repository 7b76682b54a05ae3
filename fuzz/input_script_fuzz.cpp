// Feeds arbitrary bytes to the input-script reader: whatever it accepts must come back as
// commands in time order with finite times and holds, and whatever it refuses must say which
// line is at fault.
#include "app/tools/InputScriptParser.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    tools::InputScriptParse parsed = tools::ParseInputScript(text);
    if (!parsed.ok) {
        if (parsed.error.rfind("line ", 0) != 0 || !parsed.commands.empty()) std::abort();
        return 0;
    }
    double last = 0;
    for (const tools::InputCommand& c : parsed.commands) {
        if (!std::isfinite(c.at) || !std::isfinite(c.seconds) || c.at < last || c.seconds < 0)
            std::abort();
        last = c.at;
        (void)c.from.Resolve(540, 960);
    }
    return 0;
}
