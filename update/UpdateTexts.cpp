/*
 * Maps a text id and a language flag to a wording in English or Japanese. The function keeps no
 * state: the caller decides the language and passes it with each call. Some texts hold %d or %ls
 * marks and come back unfilled, so the caller must supply values that match them in number, order
 * and type.
 */
#include "update/UpdateTexts.h"

namespace update {

QString Text(EText id, bool japanese)
{
    // Both wordings are read as UTF-8, so this source must stay saved in that encoding or the
    // Japanese texts break.
    auto pick = [japanese](const char* en, const char* jp) {
        return QString::fromUtf8(japanese ? jp : en);
    };
    switch (id) {
    case EText::NotInstalled:
        return pick("Velmora TintwrightII is not installed.", "Velmora TintwrightIIがインストールされていません。");
    case EText::InstalledProduct:
        return pick("Couldn't be updated from the installed product.",
                    "インストールされているバージョンからはバージョンアップできません。");
    case EText::InstalledVersion:
        return pick("Couldn't be updated from the installed version.\nConfirm the installed version.",
                    "バージョンアップができませんでした。\nインストールされているバージョンを確かめてください。");
    case EText::FolderNotFound:
        return pick("The installed folder is not found.", "インストールするフォルダーが見つかりません。");
    // The English equals that of FolderNotFound, but the Japanese speaks of the folder already
    // installed, not the one to install into, so the two ids cannot be merged.
    case EText::FolderNotFoundRename:
        return pick("The installed folder is not found.", "インストールされているフォルダーが見つかりません。");
    // One argument list serves both languages, so each wording must keep its marks in the same
    // order: the values 2 and 5 give "Dir : NO.2  File : NO.5" in either.
    case EText::FileNameMissing:
        return pick("ERROR : Failed to get filename.\n Dir : NO.%d  File : NO.%d",
                    "エラー：ファイル名の取得に失敗しました。\n Dir : NO.%d  File : NO.%d");
    case EText::CopySummary:
        return pick("ERROR : Failed to copy some files.\n Error counts = %d",
                    "エラー：いくつかのファイルのコピーに失敗しました。\n エラー数 = %d");
    case EText::SourceMissing:
        return pick("ERROR : The file does not exist in this installer\n Path:%ls",
                    "エラー：インストーラーにファイルが存在しません。\n パス：%ls");
    // Differs from SourceMissing only by the full stop in the English; the Japanese is the same.
    case EText::SourceMissingLz:
        return pick("ERROR : The file does not exist in this installer.\n Path:%ls",
                    "エラー：インストーラーにファイルが存在しません。\n パス：%ls");
    case EText::CopyFailed:
        return pick("ERROR : Failed to copy this file.\n File : %ls", "エラー：ファイルのコピーに失敗しました。\n ファイル：%ls");
    case EText::ExpandFailed:
        return pick("ERROR : Can not copy the file.\n File : %ls", "エラー：ファイルのコピーができませんでした。\n ファイル：%ls");
    case EText::FolderFailed:
        return pick("ERROR : Failed to create a new folder.\n Path : %ls", "エラー：フォルダの作成に失敗しました。\n パス：%ls");
    case EText::RenameFailed:
        return pick("ERROR : Failed to rename this file.\n File : %ls", "エラー：ファイルのリネームに失敗しました。\n パス：%ls");
    case EText::DeleteSummary:
        return pick("ERROR : Failed to delete some files.\n Error counts = %d",
                    "エラー：いくつかのファイルの削除に失敗しました。\n エラー数 = %d");
    case EText::DeleteFailed:
        return pick("ERROR : Failed to delete this file.\n File : %ls", "エラー：ファイルの削除に失敗しました。\n ファイル：%ls");
    case EText::VaultkeepMissing:
        return pick("Vaultkeep is not installed.", "バックアップと復元ツールがインストールされていません。");
    case EText::Completed:
        return pick("Installation has been completed successfully.", "インストールが完了しました。");
    // This and the next text are names for menu links, not messages, so they hold no marks or line
    // breaks.
    case EText::LinkBackup:
        return pick("Backup and Restoration", "バックアップと復元");
    case EText::LinkSetting:
        return pick("Setting of target RIP", "ターゲットRIPの設定");
    // The wording promises an unchanged installation, so it is true only where nothing has been
    // written yet or the changes made are undone.
    case EText::PathOutside:
        return pick("ERROR : The update package names a place outside the installation.\n"
                    "Nothing has been changed.\n Path : %ls",
                    "エラー：更新パッケージがインストール先の外を指定しています。\n"
                    "何も変更していません。\n パス：%ls");
    case EText::ListDamaged:
        return pick("ERROR : The update package's Module.list is damaged.\nNothing has been changed.",
                    "エラー：更新パッケージのModule.listが壊れています。\n何も変更していません。");
    // The mark takes the folder with the kept files, which must still exist when the user reads
    // this.
    case EText::RollbackFailed:
        return pick("ERROR : The previous version could not be restored completely.\n"
                    "Its files are kept in this folder.\n Path : %ls",
                    "エラー：以前のバージョンを完全には戻せませんでした。\n"
                    "そのファイルはこのフォルダーに残っています。\n パス：%ls");
    case EText::InterruptedUndone:
        return pick("The last update was interrupted before it was complete.\n"
                    "The installation has been put back as it was before that update.",
                    "前回の更新は完了する前に中断されました。\n"
                    "インストールはその更新の前の状態に戻されました。");
    case EText::InterruptedFinished:
        return pick("The last update was interrupted while it was finishing.\nThat update is complete.",
                    "前回の更新は終了処理中に中断されました。\nその更新は完了しています。");
    case EText::AnotherUpdate:
        return pick("ERROR : Another update is running on this installation.\nNothing has been changed.",
                    "エラー：このインストールでは別の更新が実行中です。\n何も変更していません。");
    }
    // Reached only by a value outside the enumeration, as every id has a case above; the result is
    // a null string.
    return {};
}

} // namespace update
