// SPDX-License-Identifier: GPL-3.0-or-later
// The manual pages are made from the programs' --help at build time; these
// tests catch a page that has drifted from its help or a command that neither
// lists.
#include "core/CommandLineHelp.h"
#include "support/TempFolder.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace {
std::string manPage(const std::string& name)
{
    return TempFolder::readFile(std::string(QUINTARA_MAN_FOLDER) + "/" + name + ".1");
}

// The page as a reader sees its words: no font changes or roff escapes.
std::string plainText(std::string roff)
{
    for (const char* escape : {"\\fB", "\\fI", "\\fR", "\\&"})
        for (size_t at = roff.find(escape); at != std::string::npos; at = roff.find(escape, at))
            roff.erase(at, std::string(escape).size());
    for (size_t at = roff.find("\\-"); at != std::string::npos; at = roff.find("\\-", at + 1))
        roff.erase(at, 1);
    return roff;
}

// The names in quintara-tool's dispatch table, read from its source.
std::vector<std::string> dispatchedCommands()
{
    const std::string source = TempFolder::readFile(std::string(QUINTARA_SOURCE_DIR) + "/tools/quintara-tool.cpp");
    const size_t begin = source.find("Commands[] = {");
    const size_t end = source.find("{nullptr", begin);
    const std::string table = source.substr(begin, end - begin);
    std::vector<std::string> names;
    const std::regex row("\\{\\s*\"([a-z-]+)\"\\s*,");
    for (auto match = std::sregex_iterator(table.begin(), table.end(), row); match != std::sregex_iterator(); ++match)
        names.push_back((*match)[1]);
    return names;
}

// The help's items ("  TERM   what it does"), each as its term and its description.
std::vector<std::pair<std::string, std::string>> helpItems(const std::string& help)
{
    std::vector<std::pair<std::string, std::string>> items;
    std::istringstream lines(help);
    const std::regex item("  (\\S.*?\\S)(?:  +(\\S.*))?");
    std::smatch match;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_match(line, match, item))
            items.emplace_back(match[1], match[2]);
    return items;
}

struct ManPages : ::testing::Test {
    std::string toolHelp() { return runToolInShell({"--help"}, scratch).out; }
    TempFolder scratch;
};
}

TEST_F(ManPages, EveryCommandTheToolDispatchesIsInItsHelpAndItsPage)
{
    const std::vector<std::string> names = dispatchedCommands();
    ASSERT_FALSE(names.empty());
    const std::string help = toolHelp();
    const std::string page = plainText(manPage("quintara-tool"));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_NE(help.find("\n  quintara-tool " + name + " "), std::string::npos);
        EXPECT_NE(page.find("\nquintara-tool " + name + " "), std::string::npos);
    }
}

TEST_F(ManPages, EveryItemOfEachHelpIsInItsPage)
{
    const struct {
        std::string page;
        std::string help;
    } cases[] = {{"quintara", commandLineHelp()}, {"quintara-tool", toolHelp()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const std::string page = plainText(manPage(c.page));
        const auto items = helpItems(c.help);
        EXPECT_GE(items.size(), 2u);
        for (const auto& [term, description] : items) {
            EXPECT_NE(page.find(".TP\n" + term + "\n" + description), std::string::npos) << term;
        }
        EXPECT_NE(page.find("\n.SH SYNOPSIS\n" + c.page + " "), std::string::npos);
        EXPECT_NE(page.find("\n.SH OPTIONS\n"), std::string::npos);
    }
}

TEST_F(ManPages, TheToolTellsItsVersion)
{
    const ToolRun run = runToolInShell({"--version"}, scratch);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, versionLine("quintara-tool"));
    EXPECT_TRUE(std::regex_match(run.out, std::regex("quintara-tool [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << run.out;
}
