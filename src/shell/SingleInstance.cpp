#include "shell/SingleInstance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>

namespace handover {

QByteArray EncodeRequest(const QString& path) { return path.toUtf8() + '\0'; }

RequestReader::State RequestReader::Feed(const QByteArray& bytes) {
  if (state_ != State::Incomplete) {
    // Nothing may follow the end of a request.
    if (!bytes.isEmpty()) {
      state_ = State::Invalid;
      path_.clear();
    }
    return state_;
  }
  buffer_ += bytes;
  const qsizetype end = buffer_.indexOf('\0');
  if (end < 0) {
    if (buffer_.size() >= kMaxRequestBytes) state_ = State::Invalid;
    return state_;
  }
  if (end + 1 != buffer_.size() || end >= kMaxRequestBytes) {
    state_ = State::Invalid;
    return state_;
  }
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  path_ = utf8(buffer_.left(end));
  const bool relative = !path_.isEmpty() && !path_.startsWith(QLatin1Char('/'));
  state_ = utf8.hasError() || relative ? State::Invalid : State::Complete;
  if (state_ == State::Invalid) path_.clear();
  return state_;
}

}  // namespace handover

namespace {

constexpr int kConnectWaitMs = 1000;
// A client that says nothing is dropped after this.
constexpr int kIdleClientMs = 10000;

QString LockPath(const QString& socketPath) { return socketPath + QStringLiteral(".lock"); }

}  // namespace

QString SingleInstance::SocketPathFor(const QString& settingsPath) {
  // One name per settings file, so that programs over different settings
  // (tests among them) never meet.
  const QByteArray key =
      QCryptographicHash::hash(QDir::cleanPath(settingsPath).toUtf8(), QCryptographicHash::Sha256)
          .toHex()
          .left(16);
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
         QStringLiteral("/zerrow-%1-%2").arg(getuid()).arg(QString::fromLatin1(key));
}

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath)) {}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();  // removes the socket file
}

SingleInstance::Outcome SingleInstance::Start(const QString& path, int answerWaitMs) {
  QLockFile lock(LockPath(socketPath_));
  // Held only while looking for the program and starting to listen; the lock
  // of a program that crashed meanwhile is taken over by its dead process id.
  lock.setStaleLockTime(0);
  if (!lock.tryLock(answerWaitMs + kConnectWaitMs + 1000)) return Outcome::Alone;

  switch (HandOver(path, answerWaitMs)) {
    case HandOverResult::Taken: return Outcome::HandedOver;
    case HandOverResult::NoAnswer:
      // A program listens but does not answer: leave its socket alone.
      return Outcome::Alone;
    case HandOverResult::NoProgram: break;
  }
  // Nobody listens: a socket file left here is a crashed program's.
  QLocalServer::removeServer(socketPath_);
  auto* server = new QLocalServer(this);
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(socketPath_)) {
    delete server;
    return Outcome::Alone;
  }
  server_ = server;
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::AcceptConnections);
  return Outcome::Listening;
}

SingleInstance::HandOverResult SingleInstance::HandOver(const QString& path, int answerWaitMs) {
  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (!socket.waitForConnected(kConnectWaitMs)) return HandOverResult::NoProgram;
  socket.write(handover::EncodeRequest(path));
  socket.flush();
  // The answer may come late while the program plays a card's sound.
  while (socket.bytesAvailable() < 1) {
    if (!socket.waitForReadyRead(answerWaitMs)) return HandOverResult::NoAnswer;
  }
  return socket.read(1) == "1" ? HandOverResult::Taken : HandOverResult::NoAnswer;
}

void SingleInstance::AcceptConnections() {
  while (QLocalSocket* client = server_->nextPendingConnection()) {
    auto* reader = new handover::RequestReader;
    auto* idle = new QTimer(client);
    idle->setSingleShot(true);
    connect(idle, &QTimer::timeout, client, &QLocalSocket::abort);
    idle->start(kIdleClientMs);
    connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    connect(client, &QObject::destroyed, this, [reader] { delete reader; });
    const auto readAll = [this, client, reader] {
      const bool wasIncomplete = reader->state() == handover::RequestReader::State::Incomplete;
      const auto state = reader->Feed(client->readAll());
      if (state == handover::RequestReader::State::Invalid) {
        client->abort();
      } else if (state == handover::RequestReader::State::Complete && wasIncomplete) {
        const QString path = reader->Path();
        client->write("1");
        client->flush();
        client->disconnectFromServer();
        Q_EMIT StackReceived(path);
      }
    };
    connect(client, &QLocalSocket::readyRead, this, readAll);
    if (client->bytesAvailable() > 0) readAll();
  }
}
