#pragma once
#include <functional>

class ContentsOpenManager;

// The frame's own steps on the player state, which its screens (the title, the lobby's frame)
// call as a player or the boot reaches them: the login answered, the ping before the lobby,
// the lobby entered, a contents guide seen, the upload before a return to the title. Each
// takes the badge sweep, the saves and the upload its step needs; the screens only move their
// own state. Frame thread.

// The login answered: the state stays init's until the save download lands, so the badge
// sweep resets and refills nothing (the download's own sweep does, against the stored marks);
// then the device's own settings.
void acceptLogin();
// A login answered with the state in place: the badge sweep.
void sweepAfterLogin();
// The badge sweep, then the ping that opens the lobby, answered runs on its answer. False,
// with nothing sent, while the sync is busy.
bool sendLobbyPing(const std::function<void()>& answered);
// The lobby entered after loading: the badge sweep over what was loaded.
void enterLobby();
// A contents guide seen: its second flag set, the contents document saved and uploaded at once.
void markContentsGuideSeen(ContentsOpenManager& contents, int contentIndex);
// The upload a return to the title waits for, offered again each frame while another action
// holds the sync: with queued false a new one whose answer runs uploaded and then resets the
// sync (the answer says whether it was queued); with queued true the one already queued is
// kept due (true).
bool uploadBeforeReturn(bool queued, const std::function<void()>& uploaded);
