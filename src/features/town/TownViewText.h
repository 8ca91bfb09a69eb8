#pragma once
#include <string>

namespace kinloom {

class LocalizerBase;

// A requirement label as a town view shows it: translated by value when there is a translator, and escaped,
// since labels come from content and must not turn into text marks. An empty label stays empty.
std::string TownLabelText(LocalizerBase* translator, const std::string& label);

}  // namespace kinloom
