// The help pages against the program they describe: every menu path a page
// names ("File > Save As") exists in the real menu bar, and every shortcut
// key a page gives belongs to the command it is written beside.
//
// A page gives a key in one of two forms the test reads: after the
// command's label in brackets ("Find Next (Ctrl+G or F3)"), or in a table
// cell that holds only keys, beside the cell with the label. A key given in
// any other way cannot be checked and is reported.
#include "menu_dump.h"
#include "harness/wx_test_environment.h"
#include "app/menubar.h"
#include "prefs/shortcutkeys.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include <cctype>
#include <cstring>
#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

// Named, not anonymous: the suite is built as one unit with other tests.
namespace help_pages_check {

// A menu label as a page writes it: no mnemonic, no key, no closing dots.
std::string PlainLabel(const wxString& label)
{
    wxString text = wxStripMenuCodes(label.BeforeFirst('\t'), wxStrip_Mnemonics);
    text.Trim();
    if (text.EndsWith("..."))
        text.RemoveLast(3);
    if (text.EndsWith(wxString::FromUTF8("\xE2\x80\xA6")))
        text.RemoveLast(1);
    return text.Trim().ToStdString(wxConvUTF8);
}

struct MenuNode {
    // The item's labels: two for an item that reads by what is at the caret
    // ("Add Synopsis" or "Edit Synopsis").
    std::vector<std::string> labels;
    std::vector<MenuNode> children;
};

// The labels of each command's menu items, by identifier.
using LabelsById = std::map<int, std::vector<std::string>>;

MenuNode ReadMenu(const wxMenu& menu, const std::string& label, LabelsById& labels)
{
    MenuNode node{{label}, {}};
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        const std::string text = PlainLabel(item->GetItemLabel());
        if (item->IsSubMenu()) {
            node.children.push_back(ReadMenu(*item->GetSubMenu(), text, labels));
            continue;
        }
        std::vector<std::string>& known = labels[item->GetId()];
        if (std::find(known.begin(), known.end(), text) == known.end())
            known.push_back(text);
        node.children.push_back(MenuNode{known, {}});
    }
    return node;
}

// Every menu and submenu of the bar, so that a path may start at any of them
// ("Synopsis > Add/Edit Synopsis" as well as "Document > Synopsis > ...").
void CollectMenus(const MenuNode& node, std::vector<const MenuNode*>& out)
{
    if (!node.children.empty() && !node.labels.empty())
        out.push_back(&node);
    for (const MenuNode& child : node.children)
        CollectMenus(child, out);
}

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Whether the text at `at` starts with the label and the label ends there as
// a whole word.
bool StartsWithLabel(const std::string& text, size_t at, const std::string& label)
{
    if (label.empty() || text.compare(at, label.size(), label) != 0)
        return false;
    const size_t end = at + label.size();
    return end >= text.size() || !IsWordChar(text[end]) || !IsWordChar(label.back());
}

bool EndsWithLabel(const std::string& text, const std::string& label)
{
    if (label.empty() || text.size() < label.size() ||
        text.compare(text.size() - label.size(), label.size(), label) != 0)
        return false;
    const size_t start = text.size() - label.size();
    return start == 0 || !IsWordChar(text[start - 1]) || !IsWordChar(label.front());
}

std::string Decode(std::string text)
{
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&gt;", ">"}, {"&lt;", "<"}, {"&nbsp;", " "}, {"&hellip;", "..."}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : kEntities) {
        for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at))
            text.replace(at, std::strlen(entity), plain);
    }
    return text;
}

// The page's text: tags gone, entities decoded, white space single.
std::string PlainText(const std::string& html)
{
    // A block or cell ends a word; bold, italics and links do not.
    static const std::regex block("</?(td|th|tr|p|br|li|ul|ol|h[1-6]|table|div|dt|dd|dl)\\b[^>]*>",
                                  std::regex::icase);
    std::string text = std::regex_replace(html, block, " ");
    text = Decode(std::regex_replace(text, std::regex("<[^>]*>"), ""));
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// A key as pages write it: modifiers and a key name, or a function key.
const char* const kKeyPattern =
    "(?:(?:Ctrl|Alt|Shift)\\+)+(?:F[0-9]{1,2}|[A-Za-z0-9]+|[^ A-Za-z0-9])|\\bF[0-9]{1,2}\\b";

struct PageKey {
    int key = 0;
    int modifiers = 0;
    std::string text;
};

// The keys of a text made only of keys joined by "or" (or commas); none when
// anything else is in it.
std::vector<PageKey> KeysOnly(const std::string& text)
{
    static const std::regex key_re(kKeyPattern);
    static const std::regex joiner("^(\\s|,|\\bor\\b)*$");
    std::vector<PageKey> keys;
    size_t last = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), key_re); it != std::sregex_iterator(); ++it) {
        const std::string between = text.substr(last, static_cast<size_t>(it->position()) - last);
        if (!std::regex_match(between, joiner))
            return {};
        PageKey key;
        key.text = it->str();
        if (!ParseShortcutText(wxString::FromUTF8(key.text), &key.key, &key.modifiers))
            return {};
        keys.push_back(key);
        last = static_cast<size_t>(it->position() + it->length());
    }
    if (!std::regex_match(text.substr(last), joiner))
        return {};
    return keys;
}

class HelpPagesTest : public MenuFrameTest {
protected:
    void SetUp() override
    {
        Make();
        // An item that reads by what is at the caret answers to both labels.
        for (const ContextItemTexts& texts : frame->GetMenuReferences().context) {
            labels_by_id[texts.id] = {PlainLabel(texts.first)};
            if (PlainLabel(texts.second) != PlainLabel(texts.first))
                labels_by_id[texts.id].push_back(PlainLabel(texts.second));
        }
        wxMenuBar& bar = *frame->GetMenuBar();
        for (size_t n = 0; n < bar.GetMenuCount(); ++n)
            menus.children.push_back(ReadMenu(*bar.GetMenu(n), PlainLabel(bar.GetMenuLabel(n)), labels_by_id));
        CollectMenus(menus, all_menus);
        for (const ShortcutKey& entry : GetDefaultShortcutKeys()) {
            if (entry.key != 0)
                shortcuts.push_back(entry);
        }
        wxArrayString paths;
        wxDir::GetAllFiles(SourceTreePath("resources/help/en_US"), &paths, "*.html", wxDIR_FILES);
        paths.Sort();
        for (const wxString& path : paths) {
            wxFFile file(path, "rb");
            wxString html;
            ASSERT_TRUE(file.ReadAll(&html, wxConvUTF8)) << path;
            pages.push_back({wxFileName(path).GetFullName().ToStdString(), html.ToStdString(wxConvUTF8)});
        }
        ASSERT_GT(pages.size(), 10u);
    }

    // Whether the key is one of the command's keys; the label is the last
    // level of its menu path as the page writes it at `text`'s end.
    bool KeyBelongsTo(const PageKey& key, const std::string& text) const
    {
        for (const ShortcutKey& entry : shortcuts) {
            if (entry.key != key.key || entry.modifiers != key.modifiers)
                continue;
            // A command's further keys are numbered ("Redo:2").
            const wxString name = entry.name.BeforeFirst(':');
            const wxString last = name.AfterLast('>');
            if (EndsWithLabel(text, PlainLabel(last.Strip(wxString::both))))
                return true;
            const auto labels = labels_by_id.find(entry.id);
            if (labels == labels_by_id.end())
                continue;
            for (const std::string& label : labels->second) {
                if (EndsWithLabel(text, label))
                    return true;
            }
        }
        return false;
    }

    // What the page's text before a key leaves as its label.
    static std::string LabelBefore(std::string text)
    {
        while (!text.empty() && (text.back() == ' ' || text.back() == '.' || text.back() == ':'))
            text.pop_back();
        return text;
    }

    // Table rows with a cell of keys only: each key must belong to the
    // label in the cell before it (or after it, when it is the first).
    // The rows are taken out of the page.
    void CheckKeyTables(const std::string& name, std::string& html, std::vector<std::string>& faults) const
    {
        static const std::regex row_re("<tr>([\\s\\S]*?)</tr>");
        static const std::regex cell_re("<td[^>]*>([\\s\\S]*?)</td>");
        std::string rest;
        auto from = html.cbegin();
        for (auto row = std::sregex_iterator(html.begin(), html.end(), row_re); row != std::sregex_iterator(); ++row) {
            const std::string inner = (*row)[1].str();
            std::vector<std::string> cells;
            for (auto cell = std::sregex_iterator(inner.begin(), inner.end(), cell_re); cell != std::sregex_iterator(); ++cell)
                cells.push_back(PlainText((*cell)[1].str()));
            size_t keys_cell = cells.size();
            std::vector<PageKey> keys;
            for (size_t c = 0; c < cells.size() && keys.empty(); ++c) {
                keys = KeysOnly(cells[c]);
                keys_cell = c;
            }
            if (keys.empty() || cells.size() < 2)
                continue;
            const std::string label = LabelBefore(cells[keys_cell == 0 ? 1 : keys_cell - 1]);
            for (const PageKey& key : keys) {
                if (!KeyBelongsTo(key, label))
                    faults.push_back(name + ": " + key.text + " is not the key of \"" + label + "\"");
            }
            rest.append(from, html.cbegin() + row->position());
            from = html.cbegin() + row->position() + row->length();
        }
        rest.append(from, html.cend());
        html = rest;
    }

    // Keys in running text: each in brackets right after its command.
    void CheckKeysInText(const std::string& name, const std::string& text, std::vector<std::string>& faults) const
    {
        static const std::regex key_re(kKeyPattern);
        static const std::regex bracket_re("\\(([^()]*)\\)");
        std::set<size_t> checked;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), bracket_re); it != std::sregex_iterator(); ++it) {
            const std::vector<PageKey> keys = KeysOnly((*it)[1].str());
            if (keys.empty())
                continue;
            const std::string label = LabelBefore(text.substr(0, static_cast<size_t>(it->position())));
            for (const PageKey& key : keys) {
                if (!KeyBelongsTo(key, label)) {
                    const size_t start = label.size() > 40 ? label.size() - 40 : 0;
                    faults.push_back(name + ": " + key.text + " is not the key of \"..." + label.substr(start) + "\"");
                }
            }
            for (size_t at = static_cast<size_t>(it->position()); at < static_cast<size_t>(it->position() + it->length()); ++at)
                checked.insert(at);
        }
        // Keys of typing in the script, which no command has.
        static const std::set<std::string> kTypingKeys = {"Shift+Enter", "Ctrl+Enter", "Shift+Tab"};
        for (auto it = std::sregex_iterator(text.begin(), text.end(), key_re); it != std::sregex_iterator(); ++it) {
            if (checked.count(static_cast<size_t>(it->position())) == 0 && kTypingKeys.count(it->str()) == 0)
                faults.push_back(name + ": " + it->str() + " is given without its command");
        }
    }

    // Menu paths in running text: each level an item of the one before.
    void CheckMenuPaths(const std::string& name, const std::string& text, std::vector<std::string>& faults) const
    {
        size_t at = 0;
        while ((at = text.find(" > ", at)) != std::string::npos) {
            // Every menu item starts with a capital or a digit: "Add > and
            // < Remove" names two buttons.
            if (at + 3 < text.size() && std::islower(static_cast<unsigned char>(text[at + 3])) != 0) {
                at += 3;
                continue;
            }
            const std::string before = text.substr(0, at);
            const MenuNode* menu = nullptr;
            size_t menu_length = 0;
            for (const MenuNode* candidate : all_menus) {
                const std::string& label = candidate->labels.front();
                if (EndsWithLabel(before, label) && label.size() > menu_length) {
                    menu = candidate;
                    menu_length = label.size();
                }
            }
            const size_t context = at > 30 ? at - 30 : 0;
            if (menu == nullptr) {
                faults.push_back(name + ": no menu before \"> \" in \"" + text.substr(context, 60) + "\"");
                at += 3;
                continue;
            }
            size_t pos = at + 3;
            while (true) {
                const MenuNode* item = nullptr;
                size_t length = 0;
                for (const MenuNode& child : menu->children) {
                    for (const std::string& label : child.labels) {
                        if (StartsWithLabel(text, pos, label) && label.size() > length) {
                            item = &child;
                            length = label.size();
                        }
                    }
                }
                if (item == nullptr) {
                    faults.push_back(name + ": " + menu->labels.front() + " has no item \"" + text.substr(pos, 30) + "\"");
                    break;
                }
                pos += length;
                while (pos < text.size() && text[pos] == '.')
                    ++pos;
                if (text.compare(pos, 3, " > ") != 0 || item->children.empty())
                    break;
                menu = item;
                pos += 3;
            }
            at = pos;
        }
    }

    struct Page {
        std::string name;
        std::string html;
    };
    MenuNode menus;
    LabelsById labels_by_id;
    std::vector<const MenuNode*> all_menus;
    std::vector<ShortcutKey> shortcuts;
    std::vector<Page> pages;
};

TEST_F(HelpPagesTest, MenuPathsAndShortcutKeysOfEveryPageAreThoseOfTheProgram)
{
    std::vector<std::string> faults;
    for (Page page : pages) {
        CheckKeyTables(page.name, page.html, faults);
        const std::string text = PlainText(page.html);
        CheckKeysInText(page.name, text, faults);
        CheckMenuPaths(page.name, text, faults);
    }
    std::string report;
    for (const std::string& fault : faults)
        report += fault + "\n";
    EXPECT_TRUE(faults.empty()) << report;
}

// The checks themselves: a wrong key, a key without its command and a menu
// path through a missing item are each caught on a small page.
TEST_F(HelpPagesTest, WrongKeysAndPathsAreCaught)
{
    const struct {
        const char* html;
        size_t faults;
    } cases[] = {
        {"<p>Save (Ctrl+S) and Save As... (Ctrl+Shift+S) via File &gt; Save As...</p>", 0},
        {"<table><tr><td>Ctrl+G or F3</td><td>Find Next</td></tr></table>", 0},
        {"<table><tr><td><b>Action</b></td><td>Ctrl+2</td><td>x</td></tr></table>", 0},
        {"<p>Save (Ctrl+W)</p>", 1},
        {"<p>press Ctrl+S to save</p>", 1},
        {"<table><tr><td>Ctrl+S</td><td>Close</td></tr></table>", 1},
        {"<p>File &gt; Sve As...</p>", 1},
        {"<p>Nowhere &gt; Save</p>", 1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> faults;
        std::string html = c.html;
        CheckKeyTables("case", html, faults);
        const std::string text = PlainText(html);
        CheckKeysInText("case", text, faults);
        CheckMenuPaths("case", text, faults);
        EXPECT_EQ(faults.size(), c.faults) << c.html;
    }
}

}  // namespace help_pages_check
