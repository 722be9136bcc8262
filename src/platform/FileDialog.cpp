// The file dialogs (GetOpenFileName, GetSaveFileName): Qt's own widget
// dialog, with a typed name judged and completed in the folder the dialog
// shows (FileDialog; the judgement is TypedNameJudgement.cpp's) and what
// comes of it said; the answers a test scripts in the dialog's place,
// judged alike; and the play of the real dialog a test drives, keys and
// clicks.
// Where a dialog opens, and the folder it remembers, is DialogFolder.cpp's.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <pwd.h>

#include <cstring>
#include <deque>
#include <optional>
#include <vector>

#include "platform/PlatformInternal.h"
#include "platform/PlatformTest.h"
#include "platform/TypedNameJudgement.h"

namespace {

// Answers scripted for the next dialogs (nullopt: cancel), and what the
// last dialog was asked to show.
std::deque<std::optional<std::string>> gDialogAnswers;
TestFileDialogSeen gLastDialog;
int gDialogCount = 0;
// A test that drives the next real file dialog: its inputs and, once that
// dialog has closed, what went wrong ("" nothing).
bool gDriveNext = false;
std::deque<TestDialogInput> gDriveInputs;
int gDrivePlayed = 0;
std::string gDriveOutcome;
std::string gDriveFolder;   // the folder that dialog showed when it closed
std::string gDriveName;     // the name its field held then
std::vector<std::string> gDriveQuestions;   // what each question played into said
DWORD gFileDialogError = 0;   // CommDlgExtendedError: why the last dialog gave no name

} // namespace

static std::string filterText(const char* f)
{
    std::string out;
    while (f && *f) {
        const std::string desc = f;
        f += desc.size() + 1;
        std::string pat = *f ? f : "";
        f += pat.size() + 1;
        for (char& c : pat)
            if (c == ';')
                c = ' ';
        if (!out.empty())
            out += ";;";
        // a description that already names its pattern keeps it once
        const std::string named = "(" + pat + ")";
        out += desc.find(named) != std::string::npos ? desc : desc + " " + named;
        if (pat.empty())
            break;
    }
    return out;
}

static std::string joinPath(const std::string& folder, const std::string& name)
{
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The folder a path's last name is in; empty for a bare name.
static std::string folderOfPath(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A real file dialog driven by a test (TestDriveFileDialog): each pass of
// the event loop plays the next input once its window is up and active,
// with the keys and clicks delivered where the window system would deliver
// the user's. An input that finds no window for it within kDrivePasses
// passes, or a dialog still open that long after the last input, cancels
// the question and the dialog, so that a test never hangs on a dialog.
namespace {

constexpr int kDrivePasses = 1000;
bool gDriving = false;   // passes still run for the driven dialog
int gDriveWaited = 0;

const char* inputWindow(const TestDialogInput& in) { return in.question ? "the question" : "the file dialog"; }

std::string inputName(int n, const TestDialogInput& in)
{
    return "input " + std::to_string(n) + " (" + inputWindow(in) + ")";
}

void stopDrive(QFileDialog* dialog, const std::string& why)
{
    if (gDriveOutcome.empty())
        gDriveOutcome = why;
    gDriveInputs.clear();
    gDriving = false;
    while (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        d->reject();
        if (d == dialog)
            break;
    }
}

// Where a key goes: into an open popup (the name completer's list), else to
// the focus inside the window.
QWidget* keyTarget(QWidget* window)
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return window->focusWidget() ? window->focusWidget() : window;
}

// A held key's repeats whose press went to another window, as the window
// system brings them: a release and a press each, marked as repeats, while
// the window is the one up (a repeat taken would close it, or put a
// question over it) and the play goes on.
void repeatKey(QWidget* window, Qt::Key key)
{
    for (int i = 0; i < 3; i++)
        for (const QEvent::Type t : {QEvent::KeyRelease, QEvent::KeyPress}) {
            if (!gDriving || QApplication::activeModalWidget() != window)
                return;
            QKeyEvent e(t, key, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(keyTarget(window), &e);
        }
}

void pressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
{
    QPointer<QWidget> to = keyTarget(window);
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(to, &press);
    if (!to)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(to, &release);
}

bool clickButton(QWidget* window, const std::string& label)
{
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->text().remove(QLatin1Char('&')).toStdString() != label)
            continue;
        QPointer<QAbstractButton> to = b;
        const QPointF at = QRectF(b->rect()).center(), global = b->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(b, &press);
        if (to) {
            QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(to, &release);
        }
        return true;
    }
    return false;
}

void playInput(QFileDialog* dialog, QWidget* window, int n, const TestDialogInput& in)
{
    if (auto* box = qobject_cast<QMessageBox*>(window))
        gDriveQuestions.push_back(box->text().toStdString());
    if (!in.typed.empty()) {
        pressKey(window, Qt::Key_A, Qt::ControlModifier);   // select all, to type over it
        // A character's key is its upper case, as the window system reports
        // a key that has no name of its own.
        for (const char32_t c : QString::fromUtf8(in.typed.c_str()).toUcs4())
            pressKey(window, Qt::Key(QChar::toUpper(c)), Qt::NoModifier, QString::fromUcs4(&c, 1));
    }
    if ((in.vk == VK_RETURN || in.vk == VK_ESCAPE) && in.repeat)
        repeatKey(window, in.vk == VK_RETURN ? Qt::Key_Return : Qt::Key_Escape);
    else if (in.vk == VK_RETURN)
        pressKey(window, Qt::Key_Return);
    else if (in.vk == VK_ESCAPE)
        pressKey(window, Qt::Key_Escape);
    else if (in.vk != 0)
        stopDrive(dialog, inputName(n, in) + ": no such key");
    if (!in.click.empty() && !clickButton(window, in.click))
        stopDrive(dialog, inputName(n, in) + ": no button " + in.click);
}

void drivePass(QPointer<QFileDialog> dialog)
{
    if (!dialog || !gDriving)
        return;
    // The next pass comes first: an input that opens a window (the
    // question) runs that window's loop before playInput returns.
    QTimer::singleShot(0, dialog, [dialog] { drivePass(dialog); });
    if (gDriveInputs.empty()) {
        if (++gDriveWaited > kDrivePasses)
            stopDrive(dialog, "the dialog was still open after the last input");
        return;
    }
    const TestDialogInput in = gDriveInputs.front();
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* window = nullptr;
    if (!in.question && modal == dialog)
        window = dialog;
    else if (auto* box = qobject_cast<QMessageBox*>(modal); in.question && box && box->parentWidget() == dialog)
        window = box;
    // The dialog takes the activation back when the question above it
    // closes, as a window manager hands it to the window below.
    if (window && window->isVisible() && !window->isActiveWindow() && gDriveWaited == 0)
        window->activateWindow();
    if (!window || !window->isVisible() || !window->isActiveWindow()) {
        if (++gDriveWaited > kDrivePasses)
            stopDrive(dialog, inputName(gDrivePlayed + 1, in) + ": " + inputWindow(in) + " never came up");
        return;
    }
    gDriveWaited = 0;
    gDriveInputs.pop_front();
    playInput(dialog, window, ++gDrivePlayed, in);
}

void driveFileDialog(QFileDialog* dialog)
{
    gDriveOutcome.clear();
    gDriveFolder.clear();
    gDriveName.clear();
    gDriveQuestions.clear();
    gDrivePlayed = 0;
    gDriveWaited = 0;
    gDriving = true;
    QTimer::singleShot(0, dialog, [d = QPointer<QFileDialog>(dialog)] { drivePass(d); });
}

void endDrive()
{
    if (!gDriveInputs.empty() && gDriveOutcome.empty())
        gDriveOutcome = inputName(gDrivePlayed + 1, gDriveInputs.front()) + ": the dialog had closed";
    gDriveInputs.clear();
    gDriving = gDriveNext = false;
}

} // namespace

// Qt's file dialog reads and writes its history and places in a settings
// file of its own, shared by every Qt program of the user's unless told
// where: ours goes beside the program's other state.
static void keepDialogSettingsWithState()
{
    const std::string state = programStateDir();
    if (!state.empty())
        for (const QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(f, QSettings::UserScope, QString::fromStdString(state));
}

namespace {

// ---- the dialog -----------------------------------------------------------
// Qt's own file dialog, with a typed name judged in the folder it shows
// (judgeTypedName). Qt, handed a default extension, asks the working folder
// whether the typed name is a folder before it adds the extension, so a
// folder's name where the program was started would leave the name bare,
// accepted unasked and completed into an existing file after the dialog
// closed; and an open dialog would look only for the name as typed. So Qt
// never gets the extension: accept() judges the name with it, and the
// replace question is about the name as completed.
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget* parent, const QString& title, const QString& start, const QString& filter,
               QString extension)
        : QFileDialog(parent, title, start, filter), extension_(std::move(extension))
    {
        // After Qt's own update of the button, which knows neither the
        // extension nor a name's bytes.
        if (QLineEdit* name = nameField())
            connect(name, &QLineEdit::textChanged, this, [this] { updateAcceptButton(); });
    }
    // The path accepted, as judged and asked about.
    QString chosen() const { return chosen_; }
    // What the name field holds.
    QString typedName() const
    {
        const QLineEdit* name = nameField();
        return name ? name->text() : QString();
    }

protected:
    void accept() override
    {
        if (typedName().isEmpty())
            return;
        const NameVerdict verdict = judgeTypedName(typedPath(), extension_, acceptMode() == AcceptSave);
        const QString name = QFileInfo(verdict.path).fileName();
        using B = QMessageBox;
        switch (verdict.kind) {
        case NameVerdict::Folder:
            enter(verdict.path);
            return;
        case NameVerdict::NotFound:
            // Qt's own words, as its open dialog says them, about the name
            // as typed ("gone/" has no last name of its own).
            B::warning(this, windowTitle(),
                       tr("%1\nFile not found.\nPlease verify the correct file name was given.")
                           .arg(shown(typedName())));
            return;
        case NameVerdict::NotRegular:
            B::warning(this, windowTitle(),
                       QStringLiteral("%1\nThis is not a regular file.\nOnly a regular file can be %2.")
                           .arg(shown(name), acceptMode() == AcceptSave ? "replaced" : "opened"));
            return;
        case NameVerdict::TooManyLinks: {
            const bool loop = linksLoop(QFile::encodeName(verdict.path).toStdString());
            B::warning(this, windowTitle(),
                       shown(name) + (loop ? QStringLiteral("\nThis name leads round a loop of links, never to a file.")
                                           : QStringLiteral("\nThis name goes through too many links, more than "
                                                            "the system follows.")));
            return;
        }
        case NameVerdict::NoFolder:
        case NameVerdict::NotAFolder:
        case NameVerdict::Refused: {
            // Said of the link, where the name is one, else of the name: of
            // a folder's name (ending in a slash) as typed, and of an open's
            // name as typed. The folder is named by where it leads.
            const bool save = acceptMode() == AcceptSave;
            const QString saved = typedPath().endsWith(u'/') || !save ? typedPath()
                                                                       : completedName(typedPath(), extension_);
            const char* const into = verdict.kind == NameVerdict::NoFolder     ? "a folder that is not there"
                                     : verdict.kind == NameVerdict::NotAFolder ? "a name that is a file, not a folder"
                                                                               : folderWords(verdict.refusal);
            B::warning(this, windowTitle(),
                       QStringLiteral("%1\nThis %2 leads into %3:\n%4")
                           .arg(shown(saved.endsWith(u'/') ? typedName() : QFileInfo(saved).fileName()),
                                QFileInfo(saved).isSymLink() ? "link" : "name", into, shown(verdict.path)));
            return;
        }
        case NameVerdict::Unreplaceable: {
            // Said before the question whether to replace it, of the file
            // a link leads to by its path.
            const QString saved = completedName(typedPath(), extension_);
            const QString why = fileWords(verdict.refusal);
            B::warning(this, windowTitle(),
                       QFileInfo(saved).isSymLink()
                           ? QStringLiteral("%1\nThis link leads to a file that cannot be replaced, as %2:\n%3")
                                 .arg(shown(QFileInfo(saved).fileName()), why, shown(verdict.path))
                           : QStringLiteral("%1\nThis file cannot be replaced: %2.").arg(shown(name), why));
            return;
        }
        case NameVerdict::TooLong:
            B::warning(this, windowTitle(), tooLongText(verdict));
            return;
        case NameVerdict::File:
            break;
        }
        // Qt's own question, word for word, so that it reads as the rest of
        // the dialog does in the user's language. A link that leads nowhere
        // is there too: the save would write where it leads.
        const QString question = tr("%1 already exists.\nDo you want to replace it?").arg(shown(name));
        if (acceptMode() == AcceptSave && isThere(verdict.path) && !testOption(DontConfirmOverwrite) &&
            B::warning(this, windowTitle(), question, B::Yes | B::No, B::No) != B::Yes)
            return;
        chosen_ = verdict.path;
        QDialog::accept();
    }

private:
    // The name field, which Qt gives no public way to reach: it is the child
    // Qt names "fileNameEdit". In a Qt without it the name stays in the
    // field on entering a folder, and the button goes by Qt's judgement.
    QLineEdit* nameField() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

    // The name typed, taken whole as one name and read in the folder the
    // dialog shows. Qt's own reading (selectedFiles) takes double quotes for
    // marks around each of several names, so that `14" oak` would be
    // " oak", and prefers whatever its completion selected in the list; our
    // dialogs take one name, and a quote is part of it, as the file system
    // allows. As Qt reads it, a name that begins with "~" names a home
    // folder unless the shown folder holds a file of that name (here also
    // with the extension added, as the name is completed).
    QString typedPath() const
    {
        const QString typed = typedName();
        if (typed.startsWith(u'/'))
            return typed;
        const QString folder = directory().absolutePath();
        const QString here = folder.endsWith(u'/') ? folder + typed : folder + u'/' + typed;
        if (!typed.startsWith(u'~') || isThere(here) || isThere(completedName(here, extension_)))
            return here;
        const qsizetype slash = typed.indexOf(u'/');
        const QString user = typed.mid(1, slash < 0 ? -1 : slash - 1);
        QString home = QDir::homePath();
        if (!user.isEmpty()) {
            passwd pw{}, *found = nullptr;
            std::vector<char> buf(16384);
            if (::getpwnam_r(QFile::encodeName(user).constData(), &pw, buf.data(), buf.size(), &found) != 0 || !found)
                return here;
            home = QFile::decodeName(found->pw_dir);
        }
        return home + typed.mid(slash < 0 ? typed.size() : slash);
    }

    // A name as a message shows it: shortened in its middle where long, so
    // that the message keeps a width to read and every line of it shows.
    QString shown(const QString& name) const
    {
        return fontMetrics().elidedText(name, Qt::ElideMiddle, 40 * fontMetrics().averageCharWidth());
    }

    // Into the folder a name named, as a double click on it goes. The name
    // leaves the field, and the completer's list of names it began: kept, a
    // second Return would save a file of that name inside the folder, and
    // Escape would close only the list. Qt gives no public way to clear the
    // name field and close that list.
    void enter(const QString& folder)
    {
        setDirectory(QDir::cleanPath(folder));
        if (QLineEdit* name = nameField()) {
            name->clear();
            if (QCompleter* c = name->completer())
                c->popup()->hide();
        }
    }

    // The Open or Save button takes a name as Return does: live for a name
    // that gives a file, or that is no regular file, goes through too many
    // links or into a folder that is not there or that the system would
    // not let a save write in (a click says so), greyed for one too long.
    // Qt's own update, just before, greys Open for a name of no file as
    // typed (oak for oak.orv) or one its list leaves out (a pipe), and
    // counts a name's length in characters, without the extension.
    void updateAcceptButton()
    {
        const auto* box = findChild<QDialogButtonBox*>();
        const bool save = acceptMode() == AcceptSave;
        QPushButton* button = box ? box->button(save ? QDialogButtonBox::Save : QDialogButtonBox::Open) : nullptr;
        if (!button || typedName().isEmpty())
            return;
        const NameVerdict::Kind kind = judgeTypedName(typedPath(), extension_, save).kind;
        if (kind == NameVerdict::TooLong)
            button->setEnabled(false);
        else if (kind != NameVerdict::Folder && kind != NameVerdict::NotFound)
            button->setEnabled(true);
    }

    // What keeps a save out of a folder, as a message says it.
    static const char* folderWords(SaveRefusal why)
    {
        switch (why) {
        case SaveRefusal::ReadOnlyDisk: return "a folder on a read-only disk";
        case SaveRefusal::FolderUnsearchable: return "a folder that cannot be searched";
        case SaveRefusal::FolderClosed: return "a folder that can be neither written in nor searched";
        case SaveRefusal::FolderAppendOnly:
            return "a folder marked append-only (no name in it may be replaced or removed)";
        default: return "a folder that cannot be written in";
        }
    }

    // Why a file cannot be replaced, as a message says it.
    static QString fileWords(SaveRefusal why)
    {
        switch (why) {
        case SaveRefusal::FileReadOnly: return QStringLiteral("it is read-only");
        case SaveRefusal::FileImmutable: return QStringLiteral("it is marked immutable (no one may change it)");
        case SaveRefusal::FileAppendOnly:
            return QStringLiteral("it is marked append-only (it may only be added to)");
        case SaveRefusal::OwnersOnly:
            return QStringLiteral("it is another user's, in a folder where only its owner may replace it");
        default: return QStringLiteral("you may not write to it");
        }
    }

    // The message for a name too long.
    QString tooLongText(const NameVerdict& v) const
    {
        const QString name = QFileInfo(v.path).fileName();
        return QStringLiteral("%1\nFile name too long.\nThis folder takes names of up to %2 bytes; this one has %3.")
            .arg(shown(name))
            .arg(v.limit)
            .arg(QFile::encodeName(name).size());
    }

    QString extension_;   // without its dot; added to a name without one
    QString chosen_;
};

} // namespace

static BOOL fileDialog(OPENFILENAME* ofn, bool save)
{
    gFileDialogError = 0;
    if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0)
        return FALSE;
    backendAvailable();
    gDialogCount++;
    gLastDialog = TestFileDialogSeen{};
    gLastDialog.save = save;
    gLastDialog.title = ofn->lpstrTitle ? ofn->lpstrTitle : "";
    gLastDialog.proposed = ofn->lpstrFile;
    gLastDialog.filter = filterText(ofn->lpstrFilter);
    gLastDialog.flags = ofn->Flags;
    // A dialog asked for no folder opens where the user last chose a file,
    // not in the working folder (there a name typed bare would land in
    // whatever folder the program was started from). A proposed name that
    // holds an absolute folder opens there.
    const std::string& proposed = gLastDialog.proposed;
    std::string start = proposed;   // the path the dialog opens with
    if (proposed.empty() || proposed[0] != '/') {
        const bool named = ofn->lpstrInitialDir && *ofn->lpstrInitialDir;
        const std::string folder = named ? std::string(ofn->lpstrInitialDir) : dialogStartFolder();
        if (!folder.empty())
            start = proposed.empty() ? folder : joinPath(folder, proposed);
    }
    gLastDialog.folder = proposed.empty() ? start : folderOfPath(start);
    const QString extension = QString::fromUtf8(ofn->lpstrDefExt);
    std::optional<std::string> answer;
    if (!gDialogAnswers.empty()) {
        answer = gDialogAnswers.front();
        gDialogAnswers.pop_front();
        // A scripted name is judged as the dialog judges a typed one, one
        // without a folder in the folder the dialog shows. Where the dialog
        // would stay open (a folder, a name refused), nothing more is
        // scripted for it: it is cancelled.
        if (answer && !answer->empty() && (*answer)[0] != '/' && !gLastDialog.folder.empty())
            answer = joinPath(gLastDialog.folder, *answer);
        if (answer) {
            const NameVerdict verdict = judgeTypedName(QString::fromStdString(*answer), extension, save);
            answer = verdict.kind == NameVerdict::File ? std::optional(verdict.path.toStdString()) : std::nullopt;
        }
    } else if (!onOffscreen() || gDriveNext) {
        QWidget* parent = ofn->hwndOwner ? backendWindowOf(topLevelOf(ofn->hwndOwner)) : nullptr;
        keepDialogSettingsWithState();
        FileDialog dialog(parent, QString::fromUtf8(gLastDialog.title.c_str()), QString::fromUtf8(start.c_str()),
                          QString::fromUtf8(gLastDialog.filter.c_str()), extension);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !(ofn->Flags & OFN_OVERWRITEPROMPT));
        if (gDriveNext)
            driveFileDialog(&dialog);
        if (dialog.exec() == QDialog::Accepted && !dialog.chosen().isEmpty())
            answer = dialog.chosen().toStdString();
        if (gDriveNext) {
            gDriveFolder = dialog.directory().absolutePath().toStdString();
            gDriveName = dialog.typedName().toStdString();
            endDrive();
        }
    }
    if (!answer)
        return FALSE;
    const std::string& path = *answer;
    if (path.size() + 1 > ofn->nMaxFile) {
        gFileDialogError = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
    rememberDialogFolder(folderOfPath(path));
    return TRUE;
}

BOOL GetOpenFileName(OPENFILENAME* ofn) { return fileDialog(ofn, false); }
BOOL GetSaveFileName(OPENFILENAME* ofn) { return fileDialog(ofn, true); }
DWORD CommDlgExtendedError() { return gFileDialogError; }

void TestQueueFileDialog(const char* path)
{
    gDialogAnswers.push_back(path ? std::optional<std::string>(path) : std::nullopt);
}
void TestDriveFileDialog(std::vector<TestDialogInput> inputs)
{
    gDriveNext = true;
    gDriveInputs.assign(inputs.begin(), inputs.end());
    gDriveOutcome.clear();
}
std::string TestDrivenDialogOutcome() { return gDriveOutcome; }
std::string TestDrivenDialogFolder() { return gDriveFolder; }
std::string TestDrivenDialogName() { return gDriveName; }
std::vector<std::string> TestDrivenDialogQuestions() { return gDriveQuestions; }
TestFileDialogSeen::~TestFileDialogSeen() = default;
TestFileDialogSeen TestLastFileDialog() { return gLastDialog; }
int TestFileDialogCount() { return gDialogCount; }

void resetFileDialogs()
{
    gDialogAnswers.clear();
    gDialogCount = 0;
    gDriveNext = false;
    gDriveInputs.clear();
    gDriveOutcome.clear();
    gDriveFolder.clear();
    gDriveName.clear();
    gDriveQuestions.clear();
}
