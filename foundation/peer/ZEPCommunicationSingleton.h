#pragma once
// The program's one link to the peer profile tool that started it: one operation per message,
// and the hand-over of the profile database the two programs share.

#include <QString>
#include <memory>

class CTcpClient;

class CZEPCommunicationSingleton
{
public:
    virtual ~CZEPCommunicationSingleton();

    static CZEPCommunicationSingleton* GetInstance();
    static void DeleteInstance();

    // Creates the client; the start-up result of the client is not looked at.
    bool Connect(quint32 ownPort, quint32 serverPort, const QString& serverHost);
    void SetChartFolder(const QString& folder) { m_chartFolder = folder; }
    const QString& GetChartFolder() const { return m_chartFolder; }

    // True once the message was built, delivered or not: the peer may be gone and the
    // program must run on.
    bool NotifyStart();
    bool NotifyTerminate();
    // These release the database first, when it is held, so that the peer can open it.
    bool NotifyProfileSavedAtFinish(const QString& profilePath);
    bool NotifyProfileSavedByDialog(const QString& profilePath);
    bool NotifyProfileChange3(const QString& text);
    // True only when the peer answered: the operator must learn of a lost request.
    bool RequestPrintChart(const QString& chartFolder, const QString& chartFileName);

    // Takes the database back before new work; false when already held or when another program
    // holds it (the operator is told).
    bool AcquireDataBase();

    static bool IsDataBaseHeld();

    // Tests shorten the transport's waits.
    CTcpClient* GetClient() const { return m_pClient.get(); }

private:
    CZEPCommunicationSingleton();

    template <class Build> bool SendNotice(Build build);
    static void ReleaseDataBase();

    std::unique_ptr<CTcpClient> m_pClient;
    QString m_chartFolder;
};
