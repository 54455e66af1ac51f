/*
 * Tests the error record: its reset state, the wide and narrow setters, and copies that must hold
 * their own texts. The setters share reason, code, line and file name but keep separate comments.
 * The last test covers the library's probe symbols.
 */
#include "hueswap/Error.h"

#include "HueswapTest.h"

#include <gtest/gtest.h>

using hueswap::CError;
using hueswaptest::Narrow;

TEST(HueswapError, FreshObjectIsReset)
{
    CError error;
    EXPECT_EQ(error.GetErrorReason(), 0u);
    EXPECT_EQ(error.GetSystemErrorCode(), 0u);
    EXPECT_EQ(error.GetErrorLine(), 0);
    // Unset texts read as empty strings rather than null; this comparison would fail on a null
    // pointer.
    EXPECT_STREQ(error.GetErrorFileName(), "");
    EXPECT_STREQ(error.GetErrorCommentA(), "");
    EXPECT_EQ(Narrow(error.GetErrorCommentW()), "");
    EXPECT_FALSE(error.IsCommentUnicode());
}

TEST(HueswapError, EachSetterKeepsTheOtherComment)
{
    CError error;
    error.SetErrorW(2, hueswap::HUESWAP_REASON_FILE, "ReplaceFile", 10, u"wide");
    EXPECT_TRUE(error.IsCommentUnicode());

    error.SetErrorA(5, 0x1234, "Other", 20, "narrow");
    EXPECT_EQ(Narrow(error.GetErrorCommentW()), "wide");
    EXPECT_STREQ(error.GetErrorCommentA(), "narrow");
    EXPECT_FALSE(error.IsCommentUnicode()) << "follows the new reason";
    EXPECT_EQ(error.GetSystemErrorCode(), 5u);
    EXPECT_EQ(error.GetErrorLine(), 20);
    EXPECT_STREQ(error.GetErrorFileName(), "Other");

    // Back to the wide setter: now the narrow comment is the one that must survive.
    error.SetErrorW(0, hueswap::HUESWAP_REASON_PARAMETER_NONE, "ReplaceFile", 30, u"again");
    EXPECT_STREQ(error.GetErrorCommentA(), "narrow");
}

TEST(HueswapError, CopyKeepsItsTextsWhenTheSourceResets)
{
    auto source = std::make_unique<CError>();
    source->SetErrorW(13, hueswap::HUESWAP_REASON_FILE, "ReplaceFileV2", 7, u"Adjust file");
    source->SetErrorA(13, hueswap::HUESWAP_REASON_FILE, "ReplaceFileV2", 7, "narrow");
    CError copy(*source);
    CError assigned;
    assigned = *source;
    // The source is first reset and then destroyed, so texts shared with it would be emptied or
    // left dangling by the time both copies are read.
    source->Reset();
    EXPECT_STREQ(source->GetErrorFileName(), "");
    source.reset();
    for (const CError* e : {&copy, &assigned}) {
        EXPECT_EQ(Narrow(e->GetErrorCommentW()), "Adjust file");
        EXPECT_STREQ(e->GetErrorCommentA(), "narrow");
        EXPECT_STREQ(e->GetErrorFileName(), "ReplaceFileV2");
        EXPECT_EQ(e->GetSystemErrorCode(), 13u);
        EXPECT_EQ(e->GetErrorLine(), 7);
    }
}

TEST(HueswapError, LibraryProbes)
{
    EXPECT_EQ(hueswap::fnHueswap(), 42);
    EXPECT_EQ(hueswap::nHueswap, 0);
    hueswap::CHueswap a;
    hueswap::CHueswap b;
    EXPECT_EQ(&(a = b), &a);
}
