#pragma once
// The measurement keyword file: extra identification words of measurement files, listed in
// section "KEYWORD" as "COUNT" and "KEYWORD.00", "KEYWORD.01", ...

#include <QByteArray>
#include <QList>
#include <QString>

class CMeasureKeywordFile
{
public:
    // The file of the installation (settings path 56), or the override; empty when the
    // settings failed to load.
    static QString GetPath();
    // Tests point the readers at a file of their own; an empty path goes back to the settings.
    static void SetPathOverride(const QString& path);

    // The words of the file, in index order, as ANSI bytes; none when the file is missing or
    // unreadable.
    static QList<QByteArray> ReadWords(const QString& path);

    // More indexes than this are not looked up, however large COUNT is.
    static constexpr int kMaxCount = 10000;
};
