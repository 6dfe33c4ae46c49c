// SPDX-License-Identifier: GPL-3.0-or-later
#include "escape/PropertyFile.h"

#include "core/NumberText.h"
#include "storage/SettingsText.h"

#include <optional>

namespace {
struct EdgeKey {
    const char* key;
    float WindowProperties::*edge;
};

// The order in which the edges are written and read.
constexpr EdgeKey EdgeKeys[] = {
    {"Left", &WindowProperties::Left},
    {"Right", &WindowProperties::Right},
    {"Top", &WindowProperties::Top},
    {"Bottom", &WindowProperties::Bottom},
};

constexpr char MissingKey[] = "ERR"; // the default that marks a missing key
}

std::vector<PropertyKey> propertyFileKeys(const WindowProperties& props)
{
    std::vector<PropertyKey> keys;
    for (const EdgeKey& edge : EdgeKeys)
        keys.push_back({edge.key, singleText(props.*edge.edge)});
    return keys;
}

PropertyRead readPropertyEdges(const SettingsText& plain, WindowProperties& props)
{
    const WindowProperties before = props;
    for (const EdgeKey& edge : EdgeKeys) {
        const std::string text = plain.read(PropertySection, edge.key, MissingKey);
        if (text == MissingKey)
            return PropertyRead::MissingKey;
        const std::optional<float> value = singleFromText(text);
        if (!value) {
            props = before;
            return PropertyRead::OutOfRange;
        }
        props.*edge.edge = *value;
    }
    return PropertyRead::Complete;
}
