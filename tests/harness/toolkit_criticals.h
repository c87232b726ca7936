// Records the GTK toolkit's critical messages and warnings while it lives:
// a critical means the program asked the toolkit for something invalid
// (a negative size, less room than a widget's minimum).
#pragma once

#include <string>
#include <vector>

class ToolkitCriticals {
public:
    ToolkitCriticals();
    ~ToolkitCriticals();
    ToolkitCriticals(const ToolkitCriticals&) = delete;
    ToolkitCriticals& operator=(const ToolkitCriticals&) = delete;

    // Each message as "domain: text", in the order logged.
    const std::vector<std::string>& Messages() const { return m_messages; }

private:
    static void Record(const char* domain, int level, const char* message, void* self);

    std::vector<unsigned> m_handlers;
    std::vector<std::string> m_messages;
};
