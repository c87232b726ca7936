// The main window as the writing session's source of figures.
#pragma once

#include <memory>

class MainFrame;
class SessionHost;

std::unique_ptr<SessionHost> MakeFrameSessionHost(MainFrame& frame);
