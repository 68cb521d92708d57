#pragma once
// One program per user and settings file. The first start listens on a local
// socket in the user's runtime folder; a later start hands its stack to it and
// ends, so the settings file has one writer.
//
// On the socket a start sends the stack's absolute path in UTF-8 (empty: only
// bring the window to the front), ended by one 0 byte, and the running program
// answers with the byte '1' once it has taken the request. Nothing else.

#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalServer;

namespace handover {

inline constexpr qsizetype kMaxRequestBytes = 64 * 1024;

QByteArray EncodeRequest(const QString& path);

// Collects one request's bytes as they arrive.
class RequestReader {
 public:
  enum class State { Incomplete, Complete, Invalid };
  State Feed(const QByteArray& bytes);
  State state() const { return state_; }
  // The path, once Complete.
  QString Path() const { return path_; }

 private:
  QByteArray buffer_;
  QString path_;
  State state_ = State::Incomplete;
};

}  // namespace handover

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  enum class Outcome {
    Listening,   // this is the running program now; later starts reach it
    HandedOver,  // a running program took the stack: end now
    Alone,       // no socket could be had: go on as a program of its own
  };

  // The socket of the program that uses the settings file `settingsPath`, in
  // the user's runtime folder.
  static QString SocketPathFor(const QString& settingsPath);

  explicit SingleInstance(QString socketPath, QObject* parent = nullptr);
  ~SingleInstance() override;

  // Hands `path` to the running program, or, when there is none (or only the
  // socket a crashed one left), listens on the socket. Starts at the same
  // moment take turns through a lock file beside the socket.
  Outcome Start(const QString& path, int answerWaitMs = 8000);

  QString socketPath() const { return socketPath_; }

 Q_SIGNALS:
  // A later start handed over this path ("" when it named no stack).
  void StackReceived(const QString& path);

 private:
  enum class HandOverResult { NoProgram, Taken, NoAnswer };
  HandOverResult HandOver(const QString& path, int answerWaitMs);
  void AcceptConnections();

  QString socketPath_;
  QLocalServer* server_ = nullptr;
};
