// The file dialogs (GetOpenFileName, GetSaveFileName): Qt's own widget
// dialog, with a save's typed name judged and completed in the folder the
// dialog shows (FileDialog); the answers a test scripts in the dialog's
// place; and the play of the real dialog a test drives, keys and clicks.
// Where a dialog opens, and the folder it remembers, is Desktop.cpp's.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QSettings>
#include <QTimer>

#include <cctype>
#include <cstring>
#include <deque>
#include <optional>

#include "platform/PlatformInternal.h"
#include "platform/PlatformTest.h"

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
    if (!in.typed.empty()) {
        pressKey(window, Qt::Key_A, Qt::ControlModifier);   // select all, to type over it
        for (char c : in.typed)
            pressKey(window, Qt::Key(std::toupper(static_cast<unsigned char>(c))), Qt::NoModifier,
                     QString(QChar::fromLatin1(c)));
    }
    if (in.vk == VK_RETURN)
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

// Qt's own file dialog, with a save's name judged in the folder it shows.
// Qt, handed a default extension, asks the working folder whether the typed
// name is a folder before it adds the extension, so a folder's name where
// the program was started would leave the name bare, accepted unasked and
// completed into an existing file after the dialog closed. So Qt never gets
// the extension: accept() adds it, and asks about the name as completed.
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget* parent, const QString& title, const QString& start, const QString& filter,
               QString extension)
        : QFileDialog(parent, title, start, filter), extension_(std::move(extension))
    {
    }
    // The path accepted; a save's as completed and asked about.
    QString chosen() const { return chosen_.isEmpty() ? selectedFiles().value(0) : chosen_; }

protected:
    void accept() override
    {
        // An open names an existing file, which Qt finds in the shown folder.
        const QStringList typed = selectedFiles();
        if (acceptMode() != AcceptSave || typed.isEmpty()) {
            QFileDialog::accept();
            return;
        }
        // Absolute, in the shown folder, "~" expanded: Qt's reading of the
        // name field when it has no extension to add.
        QString path = typed.front();
        if (QFileInfo(path).isDir()) {
            enter(path);
            return;
        }
        if (path.endsWith(u'/'))
            return;   // a folder that is not there: nothing to save into
        if (!extension_.isEmpty() && !QFileInfo(path).fileName().contains(u'.'))
            path += u'.' + extension_;
        const QFileInfo file(path);
        if (file.isDir()) {
            enter(path);
            return;
        }
        // Qt's own question, word for word, so that it reads as the rest of
        // the dialog does in the user's language.
        using B = QMessageBox;
        const QString question = tr("%1 already exists.\nDo you want to replace it?").arg(file.fileName());
        if (file.exists() && !testOption(DontConfirmOverwrite) &&
            B::warning(this, windowTitle(), question, B::Yes | B::No, B::No) != B::Yes)
            return;
        chosen_ = path;
        QDialog::accept();
    }

private:
    // Into the folder a name named, as a double click on it goes. The name
    // leaves the field, and the completer's list of names it began: kept, a
    // second Return would save a file of that name inside the folder, and
    // Escape would close only the list. Qt gives no public way to clear the
    // name field and close that list, so the field is found as the child Qt
    // names "fileNameEdit"; in a Qt without it the name stays.
    void enter(const QString& folder)
    {
        setDirectory(folder);
        if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            name->clear();
            if (QCompleter* c = name->completer())
                c->popup()->hide();
        }
    }

    QString extension_;   // without its dot; added to a saved name that has none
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
    std::optional<std::string> answer;
    if (!gDialogAnswers.empty()) {
        answer = gDialogAnswers.front();
        gDialogAnswers.pop_front();
        // a name typed without a folder is one in the folder the dialog shows
        if (answer && !answer->empty() && (*answer)[0] != '/' && !gLastDialog.folder.empty())
            answer = joinPath(gLastDialog.folder, *answer);
    } else if (QGuiApplication::platformName() != "offscreen" || gDriveNext) {
        QWidget* parent = ofn->hwndOwner ? backendWindowOf(topLevelOf(ofn->hwndOwner)) : nullptr;
        keepDialogSettingsWithState();
        FileDialog dialog(parent, QString::fromUtf8(gLastDialog.title.c_str()), QString::fromUtf8(start.c_str()),
                          QString::fromUtf8(gLastDialog.filter.c_str()),
                          QString::fromUtf8(save ? ofn->lpstrDefExt : nullptr));
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !(ofn->Flags & OFN_OVERWRITEPROMPT));
        if (gDriveNext)
            driveFileDialog(&dialog);
        if (dialog.exec() == QDialog::Accepted && !dialog.chosen().isEmpty())
            answer = dialog.chosen().toStdString();
        if (gDriveNext) {
            gDriveFolder = dialog.directory().absolutePath().toStdString();
            endDrive();
        }
    }
    if (!answer)
        return FALSE;
    // A scripted name is completed as the dialog completes a typed one.
    std::string path = *answer;
    const size_t slash = path.find_last_of('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (ofn->lpstrDefExt && *ofn->lpstrDefExt && base.find('.') == std::string::npos)
        path += std::string(".") + ofn->lpstrDefExt;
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
}
