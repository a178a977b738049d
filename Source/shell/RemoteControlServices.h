#pragma once

// Gives the transfer dialog the infusion analyser's remote-control window for its remote mode.
// Called by every main window before it builds its form; safe to call more than once.
void registerRemoteControlServices();
