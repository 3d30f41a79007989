#pragma once
// Tests of the picture puzzles: the loudness windows' fixture (working folder,
// screen size, messages, statistics store) with every picture of a puzzle's
// tasks made at its size (each part a colour of its own, its mask all white),
// and a probe that reaches the puzzle's state.
#include <string>

#include "puzzles/PuzzleGameForm.h"
#include "support/LoudnessFixture.h"

template <class Form>
class PuzzleProbe : public LoudnessProbe<Form> {
public:
    using Form::board;
    using Form::completedCount;
    using Form::SetupTask;
    using Form::task;
    using Form::tasks;
    using Form::taskUsed;
    using Form::variantCounter;
    using TGameForm::controlTime;

    PuzzlePiece& Piece(int k) { return board.Active(k); }
    // Presses on piece k's home and lets go at (x, y), moving on the way.
    void DragTo(int k, int x, int y) {
        PuzzlePiece& p = Piece(k);
        const int fromX = p.startX + 1;
        const int fromY = p.startY + 1;
        this->ImagePrimaryTopMouseDown(Qt::LeftButton, 0, fromX, fromY);
        this->ImagePrimaryTopMouseMove(0, fromX + (x - p.startX) / 2, fromY + (y - p.startY) / 2);
        this->ImagePrimaryTopMouseMove(0, fromX + x - p.startX, fromY + y - p.startY);
        this->ImagePrimaryTopMouseUp(Qt::LeftButton, 0, fromX + x - p.startX, fromY + y - p.startY);
    }
    void Place(int k) { DragTo(k, Piece(k).targetX, Piece(k).targetY); }
};

class PuzzleFixture : public LoudnessFixture {
protected:
    // A puzzle window shown as the host shows it, its pieces drawn at home;
    // the pictures of its tasks are made the first time.
    template <class T>
    T* Open(const std::string& folder, int width = 800, int height = 600) {
        T* form = Make<T>(width, height);
        if (!picturesMade_) MakeTaskPictures(form->tasks, folder);
        picturesMade_ = true;
        Run(form);
        form->InitTimerTimer();
        return form;
    }

    // Backgrounds, parts and masks of every task: JPG\Games\<folder>\...
    void MakeTaskPictures(std::span<const PuzzleTask> tasks, const std::string& folder);
    // The colour picture of part k of a picture set.
    static std::string PartPath(const std::string& folder, int set, int k);

private:
    bool picturesMade_ = false;
};
