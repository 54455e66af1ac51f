#pragma once
// The demo installation for the first-sheet tests: the demo catalogue's printer models (in
// store order "Ardent 160" VM1601001, "Ardent 160-Ardent 160 UV" VM1601002 and "Brisa 64"
// VB6402001), three registered media (one for metallic colours), and a model table with the
// pass-mask resolution of VM1601001 ("Fine 1440 Variable dot", mode key 1OS1440V, display
// pass 2 and layer 3) and the half-tone kinds 1, 0 and 5. The store is made on first use, so
// a test may change the catalogue's files or rows before it.

#include "ConditionsFixture.h"
#include "support/Printers.h"

#include "conditions/records/PrintData.h"
#include "conditions/store/OutPutConditionDataSingleton.h"

#include <ostream>


namespace conditions::test {

inline const QString kGloss = QStringLiteral("000100001");
inline const QString kCanvas = QStringLiteral("000100002");
inline const QString kMirrorSi = QStringLiteral("000100003");

class FirstSheetTest : public ConditionsTest
{
protected:
    void SetUp() override
    {
        ConditionsTest::SetUp();
        Sql(QStringLiteral("INSERT INTO MediaName_TWR VALUES "
                           "('000100001','光沢塩ビ','Gloss vinyl','Gloss vinyl IN','PVC0'),"
                           "('000100002','キャンバス','Canvas','Canvas IN','TEX0'),"
                           "('000100003','ミラー Si','Mirror film Si','Mirror film IN Si','FLM0');"));
        WriteModelTable(1, 1);
    }

    static COutPutConditionDataSingleton* Store() { return COutPutConditionDataSingleton::GetInstance(); }
    static CPrintData* Printer(const QString& code)
    {
        COutPutConditionDataSingleton* store = Store();
        return store ? store->FindPrintData(code) : nullptr;
    }
    static CInkSetData* InkSet(const QString& printer, const QString& inkSet)
    {
        CPrintData* p = Printer(printer);
        return p ? p->FindInkSet(inkSet) : nullptr;
    }
    // The first output setting of that name.
    static CDpiData* Setting(const QString& printer, const QString& name)
    {
        CPrintData* p = Printer(printer);
        return p ? p->FindOutputSetting(name, -1, QString()) : nullptr;
    }

    // variableVM16: Variable of both VM16 models; variableVB64: of VB6402001.
    void WriteModelTable(int variableVM16, int variableVB64)
    {
        const auto common = [](int variable) {
            return QStringLiteral("RZ_FLT=0\r\nDotSize=0\r\nMediaRevisionMax=0\r\nMediaRevisionMin=0\r\n"
                                  "InputRGB=a.icc\r\nInputCMYK=b.icc\r\nPrintDirection=1\r\nPort_1394=0\r\n"
                                  "Port_USB2=1\r\nCmdVer=2\r\nMediaFeedCorrectParm=0\r\nVariable=%1\r\n")
                .arg(variable);
        };
        QString ini = QStringLiteral("[MODEL]\r\nCOUNT=3\r\n");
        ini += QStringLiteral("[0]\r\nCode=VM1601001\r\nTOVARes=1OS1440V\r\nDisplayPass=2\r\nDisplayLayer=3\r\n"
                              "HalfTone=1\r\n") +
               common(variableVM16);
        ini += QStringLiteral("[1]\r\nCode=VM1601002\r\nHalfTone=0\r\n") + common(variableVM16);
        ini += QStringLiteral("[2]\r\nCode=VB6402001\r\nHalfTone=5\r\n") + common(variableVB64);
        m_install.WriteFile(QStringLiteral("Parameter/ModelData.ini"), ini.toUtf8());
    }

    // Gives the VM16-01-002 ink set the metallic colour set (19) with a silver ink, as the demo
    // catalogue has it.
    void AddMetallicInkSet()
    {
        RemoveMetallicInkSet();
        Sql(QStringLiteral(
            "INSERT INTO ModelUseSpecialColorset VALUES ('VM16','01','002','0040200101',19,2);"
            "INSERT INTO SpecialColorsetName VALUES ('VM16','01','002',19,9,'Metallic');"
            "INSERT INTO SpecialColorsetUseInk VALUES ('VM16','01','002',19,9,133,'Silver',6,0,1);"));
    }

    void RemoveMetallicInkSet()
    {
        Sql(QStringLiteral("DELETE FROM ModelUseSpecialColorset WHERE SpecialColorsetCode=19;"
                           "DELETE FROM SpecialColorsetName WHERE SpecialColorsetCode=19;"
                           "DELETE FROM SpecialColorsetUseInk WHERE SpecialColorsetCode=19;"));
    }

    void WriteSpecialColorIni(const QStringList& lines) { WriteParam(QStringLiteral("SpColorInfo.ini"), lines); }

    // Print-mode sections after the demo's media-material texts.
    void WritePrintModes(const QStringList& lines)
    {
        QStringList all = {QStringLiteral("[Material]"), QStringLiteral("PVC0=PVC"), QStringLiteral("TEX0=Textile"),
                           QStringLiteral("FLM0=Film")};
        WriteParam(QStringLiteral("MediaMaterial_E.ini"), all + lines);
    }
};

} // namespace conditions::test
