/*
 * Tests two singletons: one turns setting values into display strings, the other collects RGB and
 * CMYK input profiles from folders. The profile tests place minimal files in a temporary
 * installation before asking for the instance, because creating it runs the scan. Success, error
 * code and error text are read through static functions, and a recorded failure outlives
 * DeleteInstance.
 */
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/InputProfileDataSingleton.h"
#include "foundation/settings/ValueToStringSingleton.h"
#include "support/TempInstallation.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

TEST(ValueToString, ByValueAndByIndex)
{
    CValueToStringSingleton* v = CValueToStringSingleton::GetInstance();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetHalfToneString(1), "Fast-diffusion");
    // 30 is known only to the extended halftone table; the plain one answers N/A, as lookups by
    // value do for unknown values.
    EXPECT_EQ(v->GetHalfToneString(30), "N/A");
    EXPECT_EQ(v->GetHalfToneExString(30), "Ill-diffusion");
    EXPECT_EQ(v->GetRenderingIntentString(5), "Gray balance");
    EXPECT_EQ(v->GetRenderingIntentString(6), "N/A");
    EXPECT_EQ(v->GetOnOffString(0), "OFF");
    EXPECT_EQ(v->GetPrintDirectionString(0), "Bi-directional");
    int value = -7;
    // A lookup by index also hands out the value at that position: index 0 holds value 1 here, so
    // the two must not be mixed up.
    EXPECT_EQ(v->GetPrintDirectionAt(0, value), "Uni-directional");
    EXPECT_EQ(value, 1);
    EXPECT_EQ(v->GetBitDepthAt(1, value), "16bit");
    EXPECT_EQ(value, 16);
    EXPECT_EQ(v->GetHalfToneExAt(1, value), "MFD1");
    EXPECT_EQ(value, 40);
    // Set back to a marker, since indexes out of range must return an empty text and leave the
    // output alone.
    value = -7;
    EXPECT_EQ(v->GetRenderingIntentAt(6, value), "");
    EXPECT_EQ(v->GetHalfToneAt(-1, value), "");
    EXPECT_EQ(value, -7);
    // Index 0 is ON although value 0 is OFF: the list is not in value order.
    EXPECT_EQ(v->GetOnOffAt(0), "ON");
    CValueToStringSingleton::DeleteInstance();
}

namespace {

// Builds only the 128-byte ICC header: the total size in big-endian order at offset 0, the colour
// space at 16 and the signature at 36. Exactly four bytes of space are copied, so a shorter name
// needs padding, as in "RGB " with its blank.
QByteArray Profile(const char space[4])
{
    QByteArray header(128, '\0');
    qToBigEndian<quint32>(128, header.data());
    memcpy(header.data() + 16, space, 4);
    memcpy(header.data() + 36, "acsp", 4);
    return header;
}

class InputProfiles : public InstallationTest
{
protected:
    void Put(const QString& relative, const QByteArray& data) { m_install.WriteFile(relative, data); }
    // The folder paths end in a slash because file names are appended to them directly.
    static QString Rgb() { return QStringLiteral("InputProfile/RGB/"); }
    static QString Cmyk() { return QStringLiteral("InputProfile/CMYK/"); }
    // Removes the profiles the installation brings along, so that a test sees just the files it
    // puts there.
    void ClearStandardFolders()
    {
        for (const QString& f : {Rgb(), Cmyk()}) {
            QDir dir(m_install.Path(f));
            for (const QString& name : dir.entryList(QDir::Files))
                dir.remove(name);
        }
    }
};

} // namespace

TEST_F(InputProfiles, StandardFoldersListMatchingProfilesOnly)
{
    ClearStandardFolders();
    // Of the five files in the RGB folder only a.ICC counts, its suffix matched without regard to
    // case. b.icm holds a CMYK header, c ends in .bak, d has no header, and e is cut to 100 of the
    // 128 header bytes.
    Put(Rgb() + "a.ICC", Profile("RGB "));
    Put(Rgb() + "b.icm", Profile("CMYK"));
    Put(Rgb() + "c.icc.bak", Profile("RGB "));
    Put(Rgb() + "d.icc", QByteArray("not a profile"));
    Put(Rgb() + "e.icc", Profile("RGB ").left(100));
    Put(Cmyk() + "f.icc", Profile("CMYK"));
    CInputProfileDataSingleton* p = CInputProfileDataSingleton::GetInstance();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(CInputProfileDataSingleton::IsLoadSucceeded());
    EXPECT_EQ(p->GetRGBProfileCount(), 1);
    EXPECT_EQ(p->GetRGBProfileName(0), m_install.Path(Rgb() + "a.ICC"));
    EXPECT_EQ(p->GetRGBProfileName(1), "");
    EXPECT_EQ(p->GetCMYKProfileName(0), m_install.Path(Cmyk() + "f.icc"));
    // Returns the part after the last separator; a name without a separator gives an empty text,
    // not the name itself.
    EXPECT_EQ(CInputProfileDataSingleton::GetProfileFileName(p->GetCMYKProfileName(0)), "f.icc");
    EXPECT_EQ(CInputProfileDataSingleton::GetProfileFileName("plain"), "");
}

// The standard folders are not cleared here, so the scan finds the profiles that come with the
// installation.
TEST_F(InputProfiles, TheDemoInstallationCarriesOneOfEach)
{
    CInputProfileDataSingleton* p = CInputProfileDataSingleton::GetInstance();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(CInputProfileDataSingleton::IsLoadSucceeded()) << CInputProfileDataSingleton::GetErrorText().toStdString();
    EXPECT_EQ(p->GetRGBProfileName(0), m_install.Path(Rgb() + "Office RGB.icc"));
    EXPECT_EQ(p->GetCMYKProfileName(0), m_install.Path(Cmyk() + "Press CMYK.icc"));
}

TEST_F(InputProfiles, EmptyCmykFolderFailsBeforeRgbAndStaysFailed)
{
    ClearStandardFolders();
    Put(Rgb() + "a.icc", Profile("RGB "));
    // The instance exists even when loading failed, so a non-null pointer says nothing about
    // success.
    CInputProfileDataSingleton* p = CInputProfileDataSingleton::GetInstance();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(CInputProfileDataSingleton::IsLoadSucceeded());
    EXPECT_EQ(CInputProfileDataSingleton::GetErrorCode(), 1014001);
    // The number is the colour space signature in decimal: 1129142603 is 0x434D594B, the
    // characters CMYK.
    EXPECT_EQ(CInputProfileDataSingleton::GetErrorText(), "1129142603:" + m_install.Path(Cmyk()));
    EXPECT_EQ(p->GetRGBProfileName(0), ""); // RGB never scanned
    // An empty list still counts as 1; the empty name at index 0 tells it from a list with one
    // entry.
    EXPECT_EQ(p->GetRGBProfileCount(), 1);
    // A rescan after the folder was mended still reports the failure.
    Put(Cmyk() + "f.icc", Profile("CMYK"));
    CInputProfileDataSingleton::DeleteInstance();
    ASSERT_NE(CInputProfileDataSingleton::GetInstance(), nullptr);
    EXPECT_FALSE(CInputProfileDataSingleton::IsLoadSucceeded());
}

TEST_F(InputProfiles, SiblingFolderFirstWithFallbackPerColourSpace)
{
    // Both settings are in place before the parameter singleton is asked for the ZEP profile
    // folder.
    m_install.SetMachineDword(TempInstallation::MachineKey(), "CODE_RIP", 10);
    m_install.SetMachineString("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\ZEP", "InstallDir",
                               m_install.DemoDir() + "/ZEP/");
    ClearStandardFolders();
    QString zep;
    ASSERT_NE(CAppParamSingleton::GetInstance(), nullptr);
    CAppParamSingleton::GetInstance()->GetPath(CAppParamSingleton::PATH_FLD_IN_PROFILE_ZEP, zep);
    ASSERT_FALSE(zep.isEmpty()) << CAppParamSingleton::GetErrorCode();
    QDir().mkpath(zep);
    // Takes a full path, unlike Put. A failed assertion leaves only the lambda, so the test is
    // marked as failed but runs on. The file is closed on return, before the scan reads it.
    auto put = [](const QString& path, const QByteArray& data) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    };
    // CMYK profiles exist in both places and RGB only in the standard folder, which separates
    // precedence from fallback.
    put(zep + "z.icc", Profile("CMYK"));
    Put(Cmyk() + "s.icc", Profile("CMYK"));
    Put(Rgb() + "r.icc", Profile("RGB "));
    CInputProfileDataSingleton* p = CInputProfileDataSingleton::GetInstance();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(CInputProfileDataSingleton::IsLoadSucceeded());
    // CMYK from the sibling's folder only (never merged); RGB fell back to the standard folder.
    EXPECT_EQ(p->GetCMYKProfileCount(), 1);
    EXPECT_EQ(p->GetCMYKProfileName(0), zep + "z.icc");
    EXPECT_EQ(p->GetRGBProfileName(0), m_install.Path(Rgb() + "r.icc"));
    // An error code can thus be present after a successful load, so success has to be read from
    // IsLoadSucceeded.
    EXPECT_EQ(CInputProfileDataSingleton::GetErrorCode(), 1014001); // the sibling's RGB miss stays recorded
}

TEST(InputProfileList, CountsGrowWithNames)
{
    // Built directly with a null argument, the lists start empty instead of being filled from the
    // folders.
    CInputProfileDataSingleton lists(nullptr);
    EXPECT_EQ(lists.GetRGBProfileCount(), 1);
    for (int i = 0; i < 3; ++i)
        lists.AddProfileName(CInputProfileDataSingleton::kColorSpaceRGB, QString::number(i));
    lists.AddProfileName(0x47524159, "gray"); // other spaces are ignored
    // Three names give 3, not 4: the first one takes the place that the empty list already
    // counted.
    EXPECT_EQ(lists.GetRGBProfileCount(), 3);
    EXPECT_EQ(lists.GetRGBProfileName(2), "2");
    EXPECT_EQ(lists.GetRGBProfileName(3), "");
    EXPECT_EQ(lists.GetCMYKProfileCount(), 1);
}
