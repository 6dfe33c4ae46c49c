// The text of a settings-style file -- [section] lines and key=value lines --
// read and changed as the Windows private-profile functions do, on bytes alone.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

// The longest value that the program reads from a settings file, in bytes.
constexpr std::size_t SettingsValueLimit = 2047;

class SettingsText {
public:
    SettingsText();
    explicit SettingsText(std::string bytes);
    // The index refers to this object's text, so copies and moves build their own.
    SettingsText(const SettingsText& other);
    SettingsText(SettingsText&& other) noexcept;
    SettingsText& operator=(const SettingsText& other);
    SettingsText& operator=(SettingsText&& other) noexcept;
    ~SettingsText();

    // The value of key in the first [section] of that name, in UTF-8: the text
    // after the first "=", blanks at both ends removed, and one pair of quotes
    // around the whole value dropped. Names match regardless of letter case.
    // Nothing when the section or the key is missing. The lines are looked
    // through once and indexed, so reading every key of a large file takes time
    // in proportion to its size; one text is not read from two threads at once.
    std::optional<std::string> value(const std::string& section, const std::string& key) const;

    // The value as the program reads it: defaultValue when missing, and at most
    // SettingsValueLimit bytes, cut on a whole UTF-8 character.
    std::string read(const std::string& section, const std::string& key,
                     const std::string& defaultValue) const;

    // Replaces the key's line in place, or adds key=value after the last key of
    // its section, or adds the section at the end; every other line stays as it
    // was. Line breaks inside the texts become blanks, since they would start new lines.
    void setValue(const std::string& section, const std::string& key, const std::string& value);

    const std::string& bytes() const { return text; }

private:
    struct Index;
    const Index& index() const;

    std::string text;
    mutable std::unique_ptr<const Index> lineIndex; // derived from text; reset on change
};
