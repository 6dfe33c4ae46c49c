// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileHandoff.h"

#include "app/HandoffMessage.h"
#include "app/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// The connection attempts split this into tenths: ten tries, each waiting up to 500 ms and then
// sleeping 500 ms, so giving up can take about 10 seconds.
constexpr int ConnectMilliseconds = 5000;

// Local sockets have names of at most this many bytes.
QString tooLongWhy(const QString& path)
{
    // One byte of sun_path is kept for the closing zero. The length is measured on the encoded
    // name, since a letter outside ASCII can take several bytes.
    const size_t longest = sizeof(sockaddr_un::sun_path) - 1;
    if (size_t(QFile::encodeName(path).size()) <= longest)
        return {};
    return QStringLiteral("the socket path %1 is longer than %2 bytes").arg(path).arg(longest);
}

std::string bytesOf(const QStringList& paths)
{
    std::vector<std::string> list;
    for (const QString& path : paths)
        list.push_back(path.toStdString());
    return encodeHandoff(list);
}
}

bool isPrivateFolder(const QString& folder)
{
    struct stat status {};
    const QByteArray name = QFile::encodeName(folder);
    // lstat does not follow links, so a symbolic link fails the folder test even when it leads to
    // a private folder. Mode 0700 passes, while 0750 fails because the group has rights. A folder
    // that does not exist also gives false.
    return lstat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == getuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

bool peerIsThisUser(qintptr socketDescriptor)
{
#ifdef SO_PEERCRED
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    // The kernel supplies these credentials, so they do not depend on anything the peer sends.
    // When they cannot be read, the answer is false.
    return getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials,
                      &length) == 0 &&
           credentials.uid == getuid();
#else
    // Elsewhere the private folder alone keeps other users out.
    return socketDescriptor >= 0;
#endif
}

QString FileHandoff::defaultSocketPath()
{
    const QString lockFolder = QFileInfo(SingleInstance::defaultLockPath()).path();
    // The runtime folder is private already; the cache folder that stands in
    // for it may not be, so the socket gets a private folder of its own there.
    if (isPrivateFolder(lockFolder))
        return lockFolder + QStringLiteral("/quintara.socket");
    // The user id keeps the folders of different users apart: user 1000 gets "quintara-1000". The
    // folder need not exist yet, as listen creates it.
    return lockFolder + QStringLiteral("/quintara-%1/quintara.socket").arg(getuid());
}

FileHandoff::FileHandoff(const QString& socketPath, QObject* parent)
    : QObject(parent), path(socketPath)
{
}

FileHandoff::~FileHandoff() = default;

QString FileHandoff::listen(std::function<void(const QStringList&)> received)
{
    const QString folder = QFileInfo(path).path();
    // The results of creating the folder and of setting its rights are not looked at, because
    // isPrivateFolder then judges what is really there. A folder of another user, for instance,
    // fails that check.
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!isPrivateFolder(folder))
        return QStringLiteral("the folder %1 is open to other users").arg(folder);
    // Checked before the server exists, so a refusal leaves both the callback and the server
    // unset.
    if (const QString why = tooLongWhy(path); !why.isEmpty())
        return why;
    onReceived = std::move(received);
    server = new QLocalServer(this);
    // Must be set before listen, because the option takes effect when the socket is created.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left behind would make listen fail with the address already in use.
    QLocalServer::removeServer(path);
    if (!server->listen(path))
        return server->errorString();
    connect(server, &QLocalServer::newConnection, this, &FileHandoff::accept);
    return {};
}

void FileHandoff::accept()
{
    // One signal can stand for several waiting connections, so the queue is emptied until it
    // returns null.
    while (QLocalSocket* peer = server->nextPendingConnection()) {
        // Connected before the user check, so that a refused peer is freed too. deleteLater waits
        // for the event loop, which leaves take time to read the socket although its own
        // connection is made later.
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        if (!peerIsThisUser(peer->socketDescriptor())) {
            peer->abort();
            continue;
        }
        // The buffer holds one byte more than the cap. With room for just the cap, the test below
        // could never see a larger count and would not recognise a message that is too long.
        peer->setReadBufferSize(HandoffMessageCap + 1);
        connect(peer, &QLocalSocket::readyRead, this, [peer] {
            // A message longer than any good one is dropped whole.
            if (peer->bytesAvailable() > qint64(HandoffMessageCap))
                peer->abort();
        });
        // The message carries no length; the sender's hanging up marks its end. The bytes
        // therefore stay in the socket's buffer until then and are read in one go.
        connect(peer, &QLocalSocket::disconnected, this, [this, peer] { take(peer); });
    }
}

void FileHandoff::take(QLocalSocket* peer)
{
    const QByteArray bytes = peer->readAll();
    const auto paths = decodeHandoff(bytes.toStdString());
    // A message of nothing but the opening line decodes to an empty list and is ignored just like
    // a malformed one.
    if (!paths || paths->empty() || !onReceived)
        return;
    QStringList list;
    for (const std::string& one : *paths)
        list << QString::fromStdString(one);
    onReceived(list);
}

QString FileHandoff::handOver(const QStringList& absolutePaths, const QString& socketPath)
{
    if (const QString why = tooLongWhy(socketPath); !why.isEmpty())
        return QStringLiteral("cannot reach the running Quintara: ") + why;
    QLocalSocket socket;
    // The running program may have just taken the lock and not listen yet.
    for (int attempt = 0; attempt < 10; ++attempt) {
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(ConnectMilliseconds / 10))
            break;
        // A refused connection can fail at once, so the pause is what gives the other program time
        // to begin listening.
        QThread::msleep(ConnectMilliseconds / 10);
    }
    if (socket.state() != QLocalSocket::ConnectedState)
        return QStringLiteral("cannot reach the running Quintara at %1: %2").arg(socketPath, socket.errorString());
    const std::string message = bytesOf(absolutePaths);
    socket.write(message.data(), static_cast<qint64>(message.size()));
    // Blocking waits are used throughout, so this works in a second start that has no event loop
    // running.
    if (!socket.waitForBytesWritten(ConnectMilliseconds))
        return QStringLiteral("cannot hand the files to the running Quintara: %1").arg(socket.errorString());
    // Closing is part of the delivery, because the receiver reads the message only after the
    // disconnect. The state is tested first since waiting on a socket that is already closed is
    // pointless.
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(ConnectMilliseconds);
    return {};
}
