/*
 * Runs short scripts of key events through KeyRepeatRule and compares the keys that come out with
 * the expected text. The rule answers each press or release with a verdict, and the player here
 * acts on it: it delivers the key, holds a release back, drops the held one or sends it ahead. The
 * player keeps the held release's text itself, so its steps have to follow the verdict in a fixed
 * order.
 */
#include "toolkit/KeyRepeatRule.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace dorvela;

namespace {

// Plays a script of key events through the rule and writes down what the
// screens would see. Script words: "P36@5" a press of key 36 at time 5,
// "R36@9" a release, a trailing "*" marks the toolkit's repeat flag, "wait"
// lets the held release's time run out, "reset" loses the focus.
std::string play(const std::string& script)
{
    KeyRepeatRule rule;
    std::string seen;
    auto see = [&](const std::string& what) { seen += (seen.empty() ? "" : " ") + what; };
    // Text of the release being held back, empty when there is none. The rule says when it is
    // held, dropped or due.
    std::string held;
    auto deliverHeld = [&] {
        see(held);
        held.clear();
    };
    std::istringstream words(script);
    std::string word;
    while (words >> word) {
        if (word == "wait") {
            if (rule.heldDue())
                deliverHeld();
            continue;
        }
        if (word == "reset") {
            if (rule.reset())
                deliverHeld();
            continue;
        }
        const bool marked = word.back() == '*';
        const size_t at = word.find('@');
        const std::string name = word.substr(0, at);
        // For "R36@500*" the key is 36 and the time 500. The number parser stops at the star, so
        // the mark need not be cut off first.
        const KeyRepeatRule::KeyEvent key{uint32_t(std::stoul(name.substr(1))),
                                            std::stoull(word.substr(at + 1)), marked};
        const KeyRepeatRule::Verdict verdict = word[0] == 'P' ? rule.press(key) : rule.release(key);
        // A held release goes out before the current key: after "P36@1 R36@30", the press "P9@31"
        // yields "R36" and then "P9". Dropping comes before holding, so a newly held release is
        // not cleared again.
        if (verdict.deliverHeldFirst)
            deliverHeld();
        if (verdict.dropHeld)
            held.clear();
        if (verdict.deliver)
            see(name);
        if (verdict.hold)
            held = name;
    }
    return seen;
}

TEST(KeyRepeatRule, AHeldKeyIsOnePressAndOneRelease)
{
    // In "R36@500 P36@500" the press comes at the very time of the release, so both vanish as a
    // repeat. In "R36@30 P36@60" they are 30 apart and count as a real release and a new press.
    const struct { const char* what; const char* script; const char* seen; } cases[] = {
        {"detectable auto-repeat: presses alone", "P36@1 P36@500 P36@540 P36@580 R36@600 wait", "P36 R36"},
        {"unmarked release and press pairs", "P36@1 R36@500 P36@500 R36@540 P36@540 R36@600 wait", "P36 R36"},
        {"pairs the toolkit marked", "P36@1 R36@500* P36@500* R36@540* P36@540* R36@600 wait", "P36 R36"},
        {"marked and unmarked pairs mixed", "P36@1 R36@500* P36@500* R36@540 P36@540 R36@600 wait", "P36 R36"},
        {"two quick real presses", "P36@1 R36@30 P36@60 R36@90 wait", "P36 R36 P36 R36"},
        {"a held release goes out before the next key", "P36@1 R36@30 P9@31 R9@40 wait", "P36 R36 P9 R9"},
        {"two keys down together", "P36@1 P9@5 P9@500 R36@600 R9@610 wait", "P36 P9 R36 R9"},
        {"a key released before it was pressed here", "R36@1 P36@5 R36@9 wait", "R36 P36 R36"},
        {"a release waits for the next event", "P36@1 R36@30", "P36"},
        {"losing the focus lets go of every key", "P36@1 P9@2 reset P36@10 P9@11", "P36 P9 P36 P9"},
        {"losing the focus delivers a held release", "P36@1 R36@30 reset", "P36 R36"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(play(c.script), c.seen) << c.what;
}

} // namespace
