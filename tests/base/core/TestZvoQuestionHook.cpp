// The operator's questions through the hook: the defaults while nothing is installed, the
// replies of an installed answer, asked from a worker thread.
#include "CZvoQuestionHook.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using Reply = CZvoQuestionHook::Reply;

TEST(ZvoQuestionHook, DefaultsWithNothingInstalled)
{
    CZvoQuestionHook::Set(nullptr);
    EXPECT_FALSE(CZvoQuestionHook::AskYesNo("title", "text"));
    EXPECT_EQ(CZvoQuestionHook::AskYesNoCancel("title", "text"), Reply::Cancel);
}

// Each reply reaches the asker; a Cancel to a question that did not offer it is a No; the
// answer sees the title, the text and whether Cancel was offered.
TEST(ZvoQuestionHook, RepliesOfAnInstalledAnswerFromAWorker)
{
    for (Reply reply : {Reply::Yes, Reply::No, Reply::Cancel}) {
        bool offered = false;
        wxString seen;
        CZvoQuestionHook::Set([&](const wxString& title, const wxString& text, bool with_cancel) {
            offered = with_cancel;
            seen = title + "|" + text;
            return reply;
        });
        bool yes = false;
        Reply three = Reply::No;
        std::thread worker([&] {
            yes = CZvoQuestionHook::AskYesNo("T", "two");
            EXPECT_FALSE(offered);
            three = CZvoQuestionHook::AskYesNoCancel("T", "three");
        });
        worker.join();
        EXPECT_EQ(yes, reply == Reply::Yes);
        EXPECT_EQ(three, reply);
        EXPECT_TRUE(offered);
        EXPECT_EQ(seen, "T|three");
    }
    CZvoQuestionHook::Set(nullptr);
}

} // namespace
