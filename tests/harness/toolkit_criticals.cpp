#include "harness/toolkit_criticals.h"

#include <glib.h>

namespace {

// The domains whose messages tell of a bad request from the program.
const char* const kDomains[] = {"Gtk", "Gdk", "GLib-GObject", "Pango"};

}  // namespace

ToolkitCriticals::ToolkitCriticals()
{
    const auto levels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING);
    for (const char* domain : kDomains)
        m_handlers.push_back(g_log_set_handler(
            domain, levels,
            [](const gchar* log_domain, GLogLevelFlags level, const gchar* message, gpointer self) {
                Record(log_domain, level, message, self);
            },
            this));
}

ToolkitCriticals::~ToolkitCriticals()
{
    for (size_t i = 0; i < m_handlers.size(); ++i)
        g_log_remove_handler(kDomains[i], m_handlers[i]);
}

void ToolkitCriticals::Record(const char* domain, int, const char* message, void* self)
{
    static_cast<ToolkitCriticals*>(self)->m_messages.push_back(std::string(domain != nullptr ? domain : "") +
                                                               ": " + (message != nullptr ? message : ""));
}
