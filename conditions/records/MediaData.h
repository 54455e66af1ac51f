#pragma once
// One medium of the media database: its nine-digit code (the installation's four-digit
// prefix and a five-digit media number), its names in three languages and its material.

#include <QString>

class CMediaData
{
public:
    // Registered; kStateDeleting marks a medium that lists pass over.
    static constexpr int kStateRegistered = 1;
    static constexpr int kStateDeleting = 2;

    CMediaData();
    virtual ~CMediaData() = default;

    // NameJP on a Japanese system (asked at the time of the call), else NameEN.
    QString GetDisplayName() const;
    // True when all three names end with " Si": a medium for metallic colours.
    bool IsSiMedia() const;

    QString GetCode() const { return m_strCode; }
    QString GetNameEN() const { return m_strNameEN; }
    QString GetNameIN() const { return m_strNameIN; }
    QString GetNameJP() const { return m_strNameJP; }
    QString GetMaterialCode() const { return m_strMaterialCode; }
    QString GetMaterialText() const { return m_strMaterialText; }

    QString m_strCode;
    QString m_strNameEN;
    QString m_strNameIN;
    QString m_strNameJP;
    QString m_strMaterialCode;
    QString m_strMaterialText;
    bool m_bJapanese = false;
    int m_nState = kStateRegistered;
};
