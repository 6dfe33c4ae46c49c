// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own modal prompt: an optional (masked) input line and up to
// three buttons with the caller's captions, sized to its prompt.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

struct MsgBoxExRequest {
    QString Prompt;
    QString Title;
    int16_t ShowInput = 0; // -1 true, 0 false
    QString InputText;
    int16_t ButtonCount = 1; // 1 to 3
    QString Button1Caption;
    QString Button2Caption;
    QString Button3Caption;
    QString MaskChar;
    int16_t Result = 0;
};

// The request while the box is open; it keeps the values of the last call.
extern MsgBoxExRequest MsgBoxExCurrent;

class frmMsgBoxEx : public QDialog {
    Q_OBJECT
public:
    explicit frmMsgBoxEx(QWidget* parent = nullptr);

    QLabel* lblPrompt;
    QLineEdit* txtInput;
    QPushButton* cmd1;
    QPushButton* cmd2;
    QPushButton* cmd3;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layOutFromRequest();
    void placeButtons(int top);
    void pressButton(int16_t number);
};

// Shows the box for the request; returns the button pressed and hands back the text typed.
int16_t MsgBoxEx(MsgBoxExRequest& request, QWidget* parent = nullptr);
