/*
 * Turns the command line into a filled HostOptions, or into one message that says why it can't.
 * parseOptions is the way in: it clears the message, looks ahead for a given clock start and hands
 * the arguments to parse, which walks them from left to right and writes values straight into the
 * options. toNumber, toFrames and toTaps convert text and answer a bad one with false, leaving the
 * wording to parse. An empty message after a failure means a value out of range, and parseOptions
 * then supplies a general reason. Options read before a failure stay set, so the struct counts
 * only after true.
 */
#include "HostOptions.h"

#include <chrono>
#include <cstdlib>
#include <sstream>

namespace host {
namespace {

// Takes the text only if strtod uses it up to its last character, so "12" passes while "12s" and
// an empty text fail. The forms strtod knows count as numbers, so "1e3" gives 1000. On failure out
// keeps its old value.
bool toNumber(const std::string& text, double* out) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // For an empty text strtod leaves end at the start, where the terminator already stands, so
    // the test of end alone would accept it as 0.
    if (text.empty() || *end != '\0') return false;
    *out = v;
    return true;
}

// Collects comma-separated frame numbers in the set, which sorts them and drops repeats:
// "120,1,60,1" gives 1, 60 and 120. An empty item, as in "1,,60", fails in toNumber. Items ahead
// of a bad one are already in the set when this returns false.
bool toFrames(const std::string& text, std::set<int>* out) {
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        double v = 0;
        // The comparison with the cast value refuses fractions: 2.5 is cast to 2 and differs.
        if (!toNumber(item, &v) || v < 1 || v != static_cast<int>(v)) return false;
        out->insert(static_cast<int>(v));
    }
    return true;
}

// "FRAME:X,Y" items separated by ';', e.g. "400:360,1230;520:520,1210".
bool toTaps(const std::string& text, std::map<int, HostOptions::Point>* out) {
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ';')) {
        // In "400:360,1230" the colon is at 3 and the comma at 7, so the frame is the first three
        // characters, x is the three from 4 and y is the rest from 8. A second comma ends up in
        // y's text, where toNumber refuses it.
        const std::size_t colon = item.find(':'), comma = item.find(',');
        if (colon == std::string::npos || comma == std::string::npos || comma < colon) return false;
        double f = 0, x = 0, y = 0;
        // The frame must be whole and at least 1, as in toFrames, while x and y may carry a
        // fraction. When two items name the same frame the later point stays, since the map holds
        // one tap for a frame.
        if (!toNumber(item.substr(0, colon), &f) || f < 1 || f != static_cast<int>(f)) return false;
        if (!toNumber(item.substr(colon + 1, comma - colon - 1), &x) || !toNumber(item.substr(comma + 1), &y))
            return false;
        (*out)[static_cast<int>(f)] = HostOptions::Point{static_cast<float>(x), static_cast<float>(y)};
    }
    return true;
}

}  // namespace

// One text serves --help, an unknown option and the general out-of-range failure. The defaults it
// names, such as 720x1400 and the fixed clock start, are written out by hand, so a default changed
// in HostOptions needs the same change here, and an option added to parse needs its own entry.
std::string usage() {
    return "usage: idlehost [options]\n"
           "  --server URL          game API base, https://host:port/api/ (setting BASE_URL)\n"
           "  --ca FILE             CA file the client trusts, PEM (setting CA_FILE)\n"
           "  --api-key-file FILE   file holding the API key (setting API_KEY_FILE); both paths are\n"
           "                        taken from the working directory when relative\n"
           "  --control-key-file FILE  file holding the server's control key (for \"clock +D server\"\n"
           "                        and a fault run's \"faults off\")\n"
           "  --receipt-key-file FILE  file holding the store's receipt key (the server's too)\n"
           "  --res DIR             resource root holding res/ (default: beside the program)\n"
           "  --writable DIR        writable folder (default: a folder beside the program)\n"
           "  --frames N            run N frames\n"
           "  --seconds S           run S seconds of game time\n"
           "  --step DT             time step in seconds (default: the director's frame interval)\n"
           "  --clock-start SECS    device clock start, unix seconds (moves by the step each frame);\n"
           "                        default: the machine's clock with --window, 1767225600\n"
           "                        (2026-01-01 00:00 UTC) headless; a fixed start repeats a run\n"
           "  --until lobby         stop once the main lobby is up (with --frames or --seconds: run\n"
           "                        those, and fail unless the lobby came up)\n"
           "  --timeout SECS        wall-clock limit of --until (default 60)\n"
           "  --realtime            pace frames to the wall clock, with or without a script (default:\n"
           "                        unpaced: each frame first waits for every request, download and\n"
           "                        platform thread, so a transfer takes no game time and the same\n"
           "                        seed and options give the same frames on any machine; the\n"
           "                        server's clock follows the game's through its --control route)\n"
           "  --window              play in a window: drawn at 60 fps, the mouse as a finger (right\n"
           "                        button: pinch), the wheel scrolls, Escape is back, sound on\n"
           "  --no-start            do not touch to start on the title\n"
           "  --pictures DIR        folder for frame pictures (PNG)\n"
           "  --picture-frames LIST frames to write, e.g. 1,60,120 (with --script too)\n"
           "  --picture-changes     write a picture at every state change (with --script too)\n"
           "  --labels-as-boxes     draw labels as boxes instead of text\n"
           "  --back-at LIST        press the back key before these frames, e.g. 150\n"
           "  --tap-at LIST         tap before these frames at view pixels, FRAME:X,Y;..., e.g.\n"
           "                        400:360,1230 (pressed before the frame, released after it)\n"
           "  --size WxH            view size (default 720x1400)\n"
           "  --seed N              seed of the game's random numbers, 0 to 4294967295 (default: the\n"
           "                        device clock's); the same seed and options give the same battle\n"
           "                        and the same guild daily missions\n"
           "  --trace FILE          write the battle's trace, a line a frame from the game's entry\n"
           "  --trace-frames N      stop once the trace holds N frames\n"
           "  --battle-seconds S    stop S seconds of game time after the lobby came up over the battle\n"
           "  --script FILE         play a session script (taps, waits, conditions, captures);\n"
           "                        the host exits non-zero when a step fails; a step \"clock +D\n"
           "                        server\" moves the server's clock too (its --control route)\n"
           "  --checkpoints DIR     where the script's checkpoints write their state dumps (default:\n"
           "                        the writable folder's checkpoints/)\n"
           "  --api-timeout-ms MS   the game client's request time-out (the fault runs shorten it)\n"
           "  --recover             fault runs: answer an unexpected network popup, and after a return\n"
           "                        to the title boot again and replay the current section\n"
           "  --wall-limit S        with --recover: fail the run, naming its section, after S seconds\n"
           "  --probe-controls      with --script: at each capture tap every control in a copy of the\n"
           "                        game and report a control that changes nothing or a close tap\n"
           "                        that reaches beneath its popup (slow; not with --realtime or\n"
           "                        --recover)\n"
           "  --wall-used S         (set by the host itself at a restart) seconds of the limit used\n"
           "  --resume-after LINE   (set by the host itself at a restart) go on after that line\n"
           "  --sections-done A,B   (set by the host itself at a restart) the script's sections done\n"
           "  --help                this text\n"
           "exit status: 0 done; 1 the run failed (a boot that stops at a popup ends at once, unless\n"
           "--recover); 2 a bad option, server address, CA file, API key file or script (checked\n"
           "before anything is written)\n";
}

namespace {

// A branch may return false without a message, and parseOptions then fills one in. An option given
// twice keeps its last value, except for the lists (--picture-frames, --back-at, --tap-at and
// --sections-done), whose entries add up.
bool parse(int argc, char** argv, HostOptions* o, std::string* message) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Reads the argument after the option and moves i on to it, so that the loop's own ++i
        // then lands on the next option; this needs the capture by reference. The argument is
        // taken as it stands, even with a leading dash, so "-5" reaches the number and range
        // checks.
        auto value = [&](std::string* out) {
            if (i + 1 >= argc) {
                *message = a + " needs a value";
                return false;
            }
            *out = argv[++i];
            return true;
        };
        // Adds the conversion to value. Both ways to fail leave a message, so a branch that finds
        // the message still empty knows that the number was read and only its range is wrong.
        auto number = [&](double* out) {
            std::string v;
            if (!value(&v)) return false;
            if (!toNumber(v, out)) {
                *message = a + ": not a number: " + v;
                return false;
            }
            return true;
        };
        double d = 0;
        std::string v;
        // Help takes the path of a failure: the usage becomes the message, and the arguments after
        // it are not looked at.
        if (a == "--help" || a == "-h") {
            *message = usage();
            return false;
        } else if (a == "--server") {
            if (!value(&o->serverUrl)) return false;
        } else if (a == "--ca") {
            if (!value(&o->caFile)) return false;
        } else if (a == "--api-key-file") {
            if (!value(&o->apiKeyFile)) return false;
        } else if (a == "--control-key-file") {
            if (!value(&o->controlKeyFile)) return false;
        } else if (a == "--receipt-key-file") {
            if (!value(&o->receiptKeyFile)) return false;
        } else if (a == "--res") {
            if (!value(&o->resourceRoot)) return false;
        } else if (a == "--writable") {
            if (!value(&o->writablePath)) return false;
        } else if (a == "--frames") {
            // 0 is accepted and equals the default, which sets no frame limit. A fraction is cut
            // off, so 2.9 gives 2 frames.
            if (!number(&d) || d < 0) return false;
            o->frames = static_cast<int>(d);
        } else if (a == "--seconds") {
            if (!number(&o->seconds) || o->seconds < 0) return false;
        } else if (a == "--step") {
            // 0 is refused although it is the field's default, because there it stands for the
            // director's own interval. A step of exactly 1 passes.
            if (!number(&o->step) || o->step <= 0 || o->step > 1) {
                // When the text was no number, number has already given that more exact reason,
                // and this test keeps it.
                if (message->empty()) *message = "--step: between 0 and 1 s";
                return false;
            }
        } else if (a == "--clock-start") {
            // The value may carry a fraction: 1767225600.25 gives clockStart 1767225600 and
            // clockStartMicros 1767225600250000. The added 0.5 makes the second cast round to the
            // nearest microsecond instead of cutting off.
            if (!number(&d)) return false;
            o->clockStart = static_cast<long long>(d);
            // A restarted host goes on where the clock stood, to the microsecond.
            o->clockStartMicros = static_cast<long long>(d * 1e6 + 0.5);
        } else if (a == "--until") {
            if (!value(&v)) return false;
            if (v != "lobby") {
                *message = "--until: only 'lobby' is known";
                return false;
            }
            o->untilLobby = true;
        } else if (a == "--timeout") {
            if (!number(&o->timeout) || o->timeout <= 0) return false;
        } else if (a == "--realtime") {
            o->realtime = true;
        } else if (a == "--window") {
            o->window = true;
        } else if (a == "--no-start") {
            // This field starts true, so the option clears it where the other switches set theirs.
            o->autoStart = false;
        } else if (a == "--pictures") {
            if (!value(&o->pictureFolder)) return false;
        } else if (a == "--picture-frames") {
            if (!value(&v)) return false;
            if (!toFrames(v, &o->pictureFrames)) {
                *message = "--picture-frames: a list of frame numbers from 1, e.g. 1,60";
                return false;
            }
        } else if (a == "--back-at") {
            if (!value(&v)) return false;
            if (!toFrames(v, &o->backFrames)) {
                *message = "--back-at: a list of frame numbers from 1";
                return false;
            }
        } else if (a == "--tap-at") {
            if (!value(&v)) return false;
            if (!toTaps(v, &o->tapFrames)) {
                *message = "--tap-at: FRAME:X,Y items separated by ';', frames from 1";
                return false;
            }
        } else if (a == "--picture-changes") {
            o->pictureOnChange = true;
        } else if (a == "--labels-as-boxes") {
            o->labelsAsBoxes = true;
        } else if (a == "--size") {
            if (!value(&v)) return false;
            int w = 0, h = 0;
            char x = 0;
            std::stringstream in(v);
            // All three reads must succeed with a small x between the numbers, so "720x1400" gives
            // 720 and 1400. The options take the pair only after both numbers pass, so a refused
            // size leaves the old one whole.
            if (!(in >> w >> x >> h) || x != 'x' || w < 16 || h < 16 || w > 4096 || h > 4096) {
                *message = "--size: WxH, 16 to 4096 each";
                return false;
            }
            o->width = w;
            o->height = h;
        } else if (a == "--seed") {
            if (!value(&v)) return false;
            // The range is tested before the cast, which keeps the cast within long long. A
            // fraction then shows as a difference: 7.5 becomes 7. A double holds whole numbers up
            // to 4294967295 exactly, so no seed is changed on the way.
            if (!toNumber(v, &d) || d < 0 || d > 4294967295.0 || d != static_cast<double>(static_cast<long long>(d))) {
                *message = "--seed: a whole number from 0 to 4294967295";
                return false;
            }
            // The flag is needed beside the seed because 0 is a valid seed and can't also mean
            // that none was given.
            o->seeded = true;
            o->seed = static_cast<unsigned int>(d);
        } else if (a == "--trace") {
            if (!value(&o->traceFile)) return false;
        } else if (a == "--battle-seconds") {
            // 0 is the field's own sign for no such stop, so a given value has to be above it.
            if (!number(&o->battleSeconds) || o->battleSeconds <= 0) return false;
        } else if (a == "--trace-frames") {
            if (!number(&d) || d < 1 || d != static_cast<int>(d)) {
                if (message->empty()) *message = "--trace-frames: a whole number from 1";
                return false;
            }
            o->traceFrames = static_cast<int>(d);
        } else if (a == "--script") {
            if (!value(&o->scriptFile)) return false;
        } else if (a == "--checkpoints") {
            if (!value(&o->checkpointFolder)) return false;
        } else if (a == "--api-timeout-ms") {
            // The lower bound keeps out 0, which the field reserves for the deployment's time-out;
            // the upper one is ten minutes.
            if (!number(&d) || d < 1 || d > 600000) return false;
            o->apiTimeoutMs = static_cast<long>(d);
        } else if (a == "--recover") {
            o->recover = true;
        } else if (a == "--probe-controls") {
            o->probeControls = true;
        } else if (a == "--wall-limit") {
            if (!number(&o->wallLimit) || o->wallLimit <= 0) return false;
        } else if (a == "--wall-used") {
            // 0 is valid here, unlike for --wall-limit, since it only says that none of the limit
            // is used up.
            if (!number(&o->wallUsed) || o->wallUsed < 0) return false;
        } else if (a == "--sections-done") {
            std::string list;
            if (!value(&list)) return false;
            // Splits the list by hand and skips empty names. For "A,,B" at goes 0, 2, 3: A is
            // inserted, the empty piece at 2 is passed over, B is inserted, and at becomes 5,
            // beyond the size of 4, which ends the loop.
            for (std::size_t at = 0; at <= list.size();) {
                // With no comma left find gives npos, and min turns that into the list's size, so
                // the last name is cut like the others and comma + 1 can't wrap round to 0.
                const std::size_t comma = std::min(list.find(',', at), list.size());
                if (comma > at) o->sectionsDone.insert(list.substr(at, comma - at));
                at = comma + 1;
            }
        } else if (a == "--resume-after") {
            if (!number(&d) || d < 0 || d != static_cast<int>(d)) return false;
            o->resumeAfterLine = static_cast<int>(d);
        } else {
            *message = "unknown option " + a + "\n" + usage();
            return false;
        }
    }
    return true;
}

}  // namespace

bool parseOptions(int argc, char** argv, HostOptions* options, std::string* message) {
    // Has to come before parse: text left from an earlier call would pass for this call's reason
    // and hide the general one below.
    message->clear();
    bool clockGiven = false;
    // Looked up ahead of parse so that a given start wins over the machine's clock whether it
    // stands before or after --window.
    for (int i = 1; i < argc; ++i) clockGiven = clockGiven || std::string(argv[i]) == "--clock-start";
    if (parse(argc, argv, options, message)) {
        // The window plays against the server's real clock: its device clock starts there too.
        if (options->window && !clockGiven) {
            const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
            // Both fields come from one reading of the clock, so the seconds and the microseconds
            // name the same instant.
            options->clockStart = now / 1000000;
            options->clockStartMicros = now;
        }
        return true;
    }
    // Reached with an empty message when a branch refused a value's range without saying so, for
    // example --frames -1.
    if (message->empty()) *message = "an option has a value out of range\n" + usage();
    return false;
}

}  // namespace host
