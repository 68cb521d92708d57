#pragma once
// The settings file in profile (INI) format, with the rules the program relies on:
//  1. section and key names compare ignoring case; blanks around names and
//     values are not significant;
//  2. a missing key gives the caller's default; a read returns at most
//     bufferSize - 1 characters;
//  3. writing a key replaces or adds it (and its section);
//  4. writing an empty value removes the key; a section left with no key is removed;
//  5. every write is on disk at once, atomically (temporary file, then rename);
//     a batch of changes reaches the file in one such replacement.
// A value is written as given, blanks included; reads drop the blanks around it.
// A name or value holding a line break is refused (64).
//
// The file is read once and kept parsed; it is read again only when it changed
// on disk. Only a regular file of at most kMaxFileBytes is read. One that
// exists but cannot be read (a pipe, a device, too large, no permission) makes
// the settings unreadable for the rest of the session: reads give their
// defaults and every write is refused, so the file is never replaced.
// The file is Windows-1252 with CR LF line ends; a bare LF is read too.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct ProfileCache;

// Changes to the settings file that belong together (adding a Topic with its
// fonts and keys, deleting one): Profile::Apply writes them all in one
// replacement of the file, or none. They apply in the order given.
class ProfileBatch {
 public:
  void WriteString(const QString& section, const QString& key, const QString& value);
  void RemoveKey(const QString& section, const QString& key);
  void RemoveSection(const QString& section);
  bool IsEmpty() const { return changes_.empty(); }

 private:
  friend class Profile;
  enum class Kind { Write, RemoveKey, RemoveSection };
  struct Change {
    Kind kind;
    QString section;
    QString key;
    QString value;
  };
  std::vector<Change> changes_;
};

class Profile {
 public:
  // Eleven Topics with their keys take about 3 KB.
  static constexpr qint64 kMaxFileBytes = qint64(1) << 20;

  explicit Profile(QString path);
  ~Profile();
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;

  // The program's own file: ZRWSETUP.INI in $XDG_CONFIG_HOME/zerrow/.
  static QString DefaultPath();

  const QString& Path() const { return path_; }

  QString GetString(const QString& section, const QString& key, const QString& defaultValue,
                    int bufferSize) const;
  // The leading integer of the value (blanks skipped, optional sign); default
  // when the key is missing, 0 when the value starts with no digit.
  int GetInt(const QString& section, const QString& key, int defaultValue) const;

  // Returns 0 or a file error code; the file is unchanged on failure.
  qint16 WriteString(const QString& section, const QString& key, const QString& value);
  qint16 RemoveKey(const QString& section, const QString& key);
  qint16 RemoveSection(const QString& section);
  // All the batch's changes in one write; 0 or the file error, and then none
  // of them reached the file. A batch holding a line break is refused whole.
  qint16 Apply(const ProfileBatch& batch);
  // Removes what killed saves of the file left beside it.
  void RemoveSaveLeftovers() const;

  QStringList Sections() const;

  // 0, or the error of the read that found the file unreadable (it stays so).
  qint16 ReadError() const;

  // False for a name or value that no line of the file can hold (a line
  // break inside); WriteString refuses those.
  static bool CanStore(const QString& text);

 private:
  QString path_;
  std::unique_ptr<ProfileCache> cache_;
};
