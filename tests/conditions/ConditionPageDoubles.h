#pragma once
// Doubles of the profile wrapper and the model-entry controller for the first-sheet pages:
// a real condition and profile data, with every write the pages make recorded in one log, in
// order, so that a test sees what Next wrote and in which order.

#include "conditions/ui/ConditionPageOwner.h"
#include "profile/condition/ProfileCondition.h"
#include "tintcore/ProfileData.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace conditions::test {

using WriteLog = std::vector<std::string>;

// The condition's writes go to the log too.
class LoggedCondition : public CProfileCondition
{
public:
    explicit LoggedCondition(WriteLog* log) : m_log(log) {}
    void SetPrinter(CPrintData* printer) override
    {
        m_log->push_back("SetPrinter");
        CProfileCondition::SetPrinter(printer);
    }
    void SetInkSet(CInkSetData* inkSet) override
    {
        m_log->push_back("SetInkSet");
        CProfileCondition::SetInkSet(inkSet);
    }
    void SetOutputSetting(CDpiData* setting) override
    {
        m_log->push_back("SetOutputSetting");
        CProfileCondition::SetOutputSetting(setting);
    }
    bool SelectMedia(const QString& code) override
    {
        m_log->push_back("SelectMedia " + code.toStdString());
        return CProfileCondition::SelectMedia(code);
    }

private:
    WriteLog* m_log;
};

class FakeConditionProfile : public CConditionPageProfile
{
public:
    explicit FakeConditionProfile(WriteLog* log, bool withCondition = true) : m_log(log)
    {
        if (withCondition)
            condition = std::make_unique<LoggedCondition>(log);
    }

    tintcore::CProfileData data;
    std::unique_ptr<LoggedCondition> condition;
    QString path;
    bool mediaNotListed = false;
    std::function<void()> failPass; // thrown from SetPass

    tintcore::_tagDeviceProfileInfo& Info() { return data.GetProfileInfo(); }

    tintcore::CProfileData* GetProfileData() const override { return const_cast<tintcore::CProfileData*>(&data); }
    QString GetFilePath() const override { return path; }
    void SetFilePath(const QString& p) override { path = p; }
    bool Save(bool) override { return true; }
    QString GetWorkFolder() const override { return QString(); }
    int GetHeadNumber() const override { return -1; }
    int GetPass() const override { return data.GetProfileInfo().nPass; }
    int GetDirection() const override { return data.GetProfileInfo().nDirection; }
    int GetHighSpeed() const override { return data.GetProfileInfo().nHighSpeed; }
    int GetHalftone() const override { return data.GetProfileInfo().nHalftone; }
    int GetOverprint() const override { return data.GetProfileInfo().nOverprint; }
    QString GetInkSetCode() const override { return condition ? condition->GetInkSetCode() : QString(); }
    bool HasListedMedia() const override { return condition && condition->HasListedMedia(); }

    CProfileCondition* GetCondition() const override { return condition.get(); }
    void SetPass(int pass) override
    {
        Log("SetPass", pass);
        if (failPass)
            failPass();
        Info().nPass = pass;
    }
    void SetOverprint(int value) override { Info().nOverprint = Log("SetOverprint", value); }
    void SetDirection(int value) override { Info().nDirection = Log("SetDirection", value); }
    void SetHighSpeed(int value) override { Info().nHighSpeed = Log("SetHighSpeed", value); }
    void SetHalftone(int value) override { Info().nHalftone = Log("SetHalftone", value); }
    int GetProcessKind() const override { return data.GetProfileInfo().nProcessKind; }
    void SetProcessKind(int kind) override { Info().nProcessKind = Log("SetProcessKind", kind); }
    bool IsMetallicProfile() const override { return GetProcessKind() == 3; }
    bool IsMediaNotListed() const override { return mediaNotListed; }

private:
    int Log(const char* what, int value)
    {
        m_log->push_back(std::string(what) + " " + std::to_string(value));
        return value;
    }
    WriteLog* m_log;
};

class FakeConditionOwner : public CConditionPageOwner
{
public:
    FakeConditionOwner(WriteLog* log, FakeConditionProfile* p) : profile(p), m_log(log) {}

    FakeConditionProfile* profile;
    bool modelCtrl = true;
    std::vector<CConditionPageProfile*> rebuiltFor;

    CWizardProfile* GetProfileCtrl() const override { return profile; }
    CWizardProfile* GetEditProfileCtrl() const override { return nullptr; }
    tintcore::CProfileDataEntry* GetEntry() const override { return nullptr; }
    void SetChanged(bool) override {}
    bool ImportEntry(tintcore::CProfileDataEntry*) override { return false; }
    void UpdateLabelString(tintcore::CProfileDataEntry*) override {}
    bool IsMetallicProfile() const override { return profile && profile->IsMetallicProfile(); }
    bool IsInkLimitCtrl() const override { return false; }

    CConditionPageProfile* GetConditionProfile() const override { return profile; }
    bool IsModelCtrl() const override { return modelCtrl; }
    bool ApplyConditionToItems() override
    {
        m_log->push_back("ApplyConditionToItems");
        return true;
    }
    void UpdateModelEntry(int mode) override { m_log->push_back("UpdateModelEntry " + std::to_string(mode)); }
    void SetEntryComplete(bool complete) override
    {
        m_log->push_back(std::string("SetEntryComplete ") + (complete ? "1" : "0"));
    }
    void RebuildEntryItems(CConditionPageProfile* p) override
    {
        m_log->push_back("RebuildEntryItems");
        rebuiltFor.push_back(p);
    }

private:
    WriteLog* m_log;
};

} // namespace conditions::test
