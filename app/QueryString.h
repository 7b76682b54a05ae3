#pragma once
// The browser build's command line is the page address's query: "?autoplay&ads=instant&seed=7"
// reads as "--autoplay --ads=instant --seed=7", so scripts drive the page as they drive the
// desktop binary.
#include <string>
#include <string_view>
#include <vector>

/// The options of a query ("?a&b=c" or "a&b=c"), percent-decoded and '+' read as a space;
/// empty parts are skipped.
std::vector<std::string> QueryToArguments(std::string_view query);
