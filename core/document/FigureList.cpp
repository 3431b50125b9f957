/*
 * Owns the figures as plain pointers and builds from them, plus new ones, the set a run needs. A
 * figure with a window is destroyed through that window, which calls back into
 * OnFigureWindowDestroyed; one without a window is removed and deleted directly. Since the
 * callback shortens m_Figures, the loops that destroy figures run from the end and check the index
 * again. CreateFigures and HoldsRunData both select through KeptFigures, so the memory test counts
 * the same figures the run will use. The free functions at the end compile the output functions
 * and reach their figures through m_pFigure, which CreateFigures sets.
 */
#include "core/document/FigureList.h"

#include "core/base/Archive.h"
#include "core/expr/ExprCompiler.h"
#include "figures/data/Figure2D.h"
#include "figures/data/Figure3D.h"

#include <algorithm>
#include <memory>
#include <new>
#include <set>
#include <string>

CFigureList::~CFigureList() {
    for (CFigure* f : m_Figures) {
        if (f) {
            // The owner is cleared before the delete, so the dying figure has no list to call back
            // while the vector is being walked.
            f->SetOwner(nullptr);
            delete f;
        }
    }
}

CFigure* CFigureList::GetFigure(int i) const {
    return i >= 0 && i < GetCount() ? m_Figures[static_cast<size_t>(i)] : nullptr;
}

void CFigureList::Append(CFigure* figure) {
    if (figure)
        figure->SetOwner(this);
    m_Figures.push_back(figure);
}

void CFigureList::TakeFrom(CFigureList& other) {
    // Taking from itself would destroy the very figures that are to be kept.
    if (&other == this)
        return;
    DestroyAll();
    std::vector<CFigure*> taken;
    // The swap empties the other list first, so ownership is in one place; Append then points each
    // figure to its new owner.
    taken.swap(other.m_Figures);
    for (CFigure* f : taken)
        Append(f);
}

// Gives up the pointer but not the object, so the caller has to delete the figure or keep it.
// Searching for null finds the last null entry, which DestroyFigure uses to drop such places.
int CFigureList::RemoveFigure(CFigure* figure) {
    for (int i = GetCount() - 1; i >= 0; --i) {
        if (m_Figures[static_cast<size_t>(i)] == figure) {
            m_Figures.erase(m_Figures.begin() + i);
            return i;
        }
    }
    return -1;
}

// The figure no longer exists when this returns, so the window code that calls it must not touch
// the figure afterwards.
void CFigureList::OnFigureWindowDestroyed(CFigure* figure) {
    RemoveFigure(figure);
    delete figure;
}

void CFigureList::OnFigureDeleted(CFigure*) {
    if (m_onModified)
        m_onModified();
}

void CFigureList::DestroyFigure(CFigure* figure) {
    if (figure && figure->HasWindow()) {
        figure->DestroyFigureWindow();  // comes back through OnFigureWindowDestroyed
        return;
    }
    RemoveFigure(figure);
    delete figure;
}

int CFigureList::PurgeFigures() {
    // Going backwards, an erase shifts just the entries already visited. Null entries go as well,
    // since deleting null does nothing.
    for (int i = GetCount() - 1; i >= 0; --i) {
        CFigure* f = m_Figures[static_cast<size_t>(i)];
        if (!f || !f->HasWindow()) {
            m_Figures.erase(m_Figures.begin() + i);
            delete f;
        }
    }
    return GetCount();
}

void CFigureList::EnableFigureToolTips(bool on) {
    for (CFigure* f : m_Figures)
        if (f && f->HasWindow())
            f->EnableToolTips(on);
}

bool CFigureList::IsAny3DFigureVisible() const {
    return std::any_of(m_Figures.begin(), m_Figures.end(), [](CFigure* f) {
        // The dimension counts the arguments, not the drawn axes: 2 means a surface over two
        // arguments, thus a 3D figure.
        return f && f->HasWindow() && f->IsVisible() && f->GetDimension() == 2;
    });
}

void CFigureList::ResetFigurePlacement() {
    for (CFigure* f : m_Figures)
        if (f && f->HasWindow())
            f->SetDefaultPlacement();
}

void CFigureList::AddAveragingCount(int n) {
    for (CFigure* f : m_Figures)
        if (f && f->HasWindow())
            f->AddAveragingCount(n);
}

void CFigureList::ApplyFigureSettings(bool resetStyle, bool setLimits, WORD autoLimits,
                                      double limit0, double limit1, double limit2,
                                      double limit3, bool setAngles, int angleA, int angleB,
                                      bool setFont, const LOGFONT* font) {
    for (CFigure* f : m_Figures)
        if (f && f->HasWindow())
            f->ApplySettings(resetStyle, setLimits, autoLimits, limit0, limit1, limit2, limit3,
                             setAngles, angleA, angleB, setFont, font);
}

bool CFigureList::ShowFigures(std::uint8_t mode, bool redraw) {
    if (mode != 2 && mode != 4)
        mode = 1;
    for (CFigure* f : m_Figures) {
        if (!f || !f->HasWindow())
            continue;
        // Mode 4 reads the visibility per figure, so with one window shown and one hidden the two
        // change places. Hidden figures skip the refresh below.
        const bool show = mode == 1 || (mode == 4 && !f->IsVisible());
        f->Show(show);
        if (!show)
            continue;
        f->UpdateControls();
        f->SetDataListSuspended(false);
        f->RefreshDataList(true);
        f->Redraw(redraw);
    }
    return true;
}

void CFigureList::CreateLoadedFigures() {
    if (m_Figures.empty())
        return;
    // The index advances only past entries that stay; after an erase the same index holds the next
    // figure. Null entries are passed over and remain.
    for (size_t i = 0; i < m_Figures.size();) {
        CFigure* f = m_Figures[i];
        if (f && !f->HasWindow() && !f->CreateFigureWindow()) {
            m_Figures.erase(m_Figures.begin() + static_cast<long>(i));
            f->SetOwner(nullptr);
            delete f;
            continue;  // the next pointer moved into this place
        }
        ++i;
    }
    ShowFigures(1, false);
}

// Without a first axis the data object keeps what it held. The second axis is written only when
// the data has two arguments, so a 2D object given both axes takes just the first.
void CFigureList::PrepareFigureData(CFigureData* data, const CFigureAxes& axes) {
    if (!data || !axes.hasFirst)
        return;
    data->SetParam(AXP_START | AXP_ARG1, axes.first.start);
    data->SetParam(AXP_STEP | AXP_ARG1, axes.first.step);
    data->SetLabel(1, axes.first.label);
    if (data->GetDimension() == 2 && axes.hasSecond) {
        data->SetParam(AXP_START | AXP_ARG2, axes.second.start);
        data->SetParam(AXP_STEP | AXP_ARG2, axes.second.step);
        data->SetLabel(2, axes.second.label);
    }
}

namespace {

// Figure data of the kind the axes need (3D with two axes), holding only the prepared axes.
std::unique_ptr<CFigureData> PreparedAxesData(const CFigureAxes& axes, bool twoAxes) {
    std::unique_ptr<CFigureData> data;
    if (twoAxes)
        data = std::make_unique<CFigureData3D>();
    else
        data = std::make_unique<CFigureData2D>();
    CFigureList::PrepareFigureData(data.get(), axes);
    return data;
}

}  // namespace

void CFigureList::UpdateFigureAxes(const CFigureAxes& axes, bool twoAxes) {
    const std::unique_ptr<CFigureData> data = PreparedAxesData(axes, twoAxes);
    std::string label1, label2;
    data->GetLabel(1, label1);
    data->GetLabel(2, label2);
    for (int i = GetCount() - 1; i >= 0; --i) {
        CFigure* f = m_Figures[static_cast<size_t>(i)];
        // This pass drops null and windowless entries, which lets the next loop use each pointer
        // without a check.
        if (!f || !f->HasWindow()) {
            m_Figures.erase(m_Figures.begin() + i);
            if (f) {
                f->SetOwner(nullptr);
                delete f;
            }
            continue;
        }
    }
    for (CFigure* f : m_Figures) {
        f->SetAxes(label1, label2, data->GetParam(AXP_START | AXP_ARG1),
                   data->GetParam(AXP_STEP | AXP_ARG1), data->GetParam(AXP_START | AXP_ARG2),
                   data->GetParam(AXP_STEP | AXP_ARG2));
        f->InvalidatePlot();
    }
}

void CFigureList::DestroyAll() {
    for (int i = GetCount() - 1; i >= 0; --i) {
        // Destroying a window may remove more than one entry by way of callbacks, so the index can
        // lie past the end by now.
        if (i >= GetCount())
            continue;
        DestroyFigure(m_Figures[static_cast<size_t>(i)]);
    }
}

// The steps depend on their order: unfit figures go before the axes are handed out, new figures
// are appended before the data is sized, and the functions are linked last, to the final set. On a
// failure the figures made so far stay in the list and the remaining steps are not run.
FigureSetResult CFigureList::CreateFigures(bool create, int count1, int count2, bool twoAxes,
                                           const CFigureAxes& axes, bool resumed,
                                           OutputProgram& functions) {
    if (count1 == 0) {
        DestroyAll();
        return FigureSetResult::ok;
    }
    const int nFunctions = static_cast<int>(functions.size());

    // 1. The prepared axes.
    const std::unique_ptr<CFigureData> data = PreparedAxesData(axes, twoAxes);

    // 2. Keep one figure of the right kind per function number and per element number; the
    // first in array order wins, every other figure goes.
    std::set<int> numbers;
    const std::vector<CFigure*> keep = KeptFigures(twoAxes, nFunctions, numbers);
    for (int i = GetCount() - 1; i >= 0; --i) {
        if (i >= GetCount())
            continue;
        CFigure* f = m_Figures[static_cast<size_t>(i)];
        // A null entry is not in keep either, and DestroyFigure removes it; so from here on the
        // list holds no null pointers.
        if (std::find(keep.begin(), keep.end(), f) == keep.end())
            DestroyFigure(f);
    }
    for (int i = GetCount() - 1; i >= 0; --i)
        m_Figures[static_cast<size_t>(i)]->TakeData(data.get(), false, -1, 1);

    // 3. The missing function figures.
    if (create) {
        for (int j = FIGURE_FIRST_FUNCTION; j < FIGURE_FIRST_FUNCTION + nFunctions; ++j) {
            if (numbers.count(j))
                continue;
            CFigure* f = nullptr;
            try {
                if (twoAxes)
                    f = new CFigure3D;
                else
                    f = new CFigure2D;
            } catch (const std::bad_alloc&) {
                return FigureSetResult::allocationFailed;
            }
            f->TakeData(data.get(), true, j, 4);
            if (!f->CreateFigureWindow()) {
                // The figure has not been appended yet, so it is deleted here directly.
                delete f;
                return FigureSetResult::windowFailed;
            }
            // From here the list owns the figure, also when a later one fails.
            Append(f);
            numbers.insert(j);
        }
    }

    // 4. Data for the run; a suspended run keeps what it accumulated. The memory was found
    // to hold it before the run; should it still run short, the figure keeps its points.
    for (CFigure* f : m_Figures) {
        try {
            f->PrepareData(!resumed, count1, count2);
        } catch (const std::bad_alloc&) {
            return FigureSetResult::dataTooLarge;
        }
        f->SetDataListSuspended(false);
    }

    // 5. Function figures take their function's title and become its figure.
    for (auto& fn : functions)
        if (fn)
            fn->m_pFigure = nullptr;
    for (int i = GetCount() - 1; i >= 0; --i) {
        CFigure* f = m_Figures[static_cast<size_t>(i)];
        const int number = f->GetFigureNumber();
        if (number < FIGURE_FIRST_FUNCTION || number - FIGURE_FIRST_FUNCTION >= nFunctions)
            continue;
        // Figure 1002 belongs to function 2 and is linked if there are at least three functions.
        // Element figures, numbered below 10, were skipped above and keep their titles.
        const int k = number - FIGURE_FIRST_FUNCTION;
        if (!functions[static_cast<size_t>(k)])
            continue;
        f->GetData()->SetLabel(0, " " + functions[static_cast<size_t>(k)]->GetTitle());
        functions[static_cast<size_t>(k)]->m_pFigure = f;
    }
    return FigureSetResult::ok;
}

std::string FigureMemoryText(std::int64_t points) {
    return "Not enough memory for " + std::to_string(points) +
           " data points.\nPlease specify fewer data points.\n";
}

std::vector<CFigure*> CFigureList::KeptFigures(bool twoAxes, int functionCount,
                                               std::set<int>& numbers) const {
    std::vector<CFigure*> keep;
    for (CFigure* f : m_Figures) {
        if (!f || !f->HasWindow())
            continue;
        const bool fits = twoAxes ? dynamic_cast<CFigure3D*>(f) != nullptr
                                  : dynamic_cast<CFigure2D*>(f) != nullptr;
        const int n = f->GetFigureNumber();
        const bool wanted = (n >= 0 && n < 10) || (n >= FIGURE_FIRST_FUNCTION &&
                                                   n - FIGURE_FIRST_FUNCTION < functionCount);
        // The insert comes last in the condition, so a figure of the wrong kind does not claim its
        // number. With one function and 2D figures numbered 1000, 1000 and 1001, the first is
        // kept, the second is a duplicate and the third has no function.
        if (fits && wanted && numbers.insert(n).second)
            keep.push_back(f);
    }
    return keep;
}

// Must be called with the same create, twoAxes and function count as the later CreateFigures, or
// it counts other figures.
bool CFigureList::HoldsRunData(bool create, int count1, bool twoAxes, int functionCount) const {
    if (count1 <= 0)
        return true;
    std::set<int> numbers;
    int growing = 0;
    for (const CFigure* f : KeptFigures(twoAxes, functionCount, numbers)) {
        const CFigureData* d = f->GetData();
        const std::size_t n = static_cast<std::size_t>(count1);
        // A figure needs up to two arrays, real and imaginary parts. An array whose capacity
        // already holds count1 values is not counted, since it will not be reallocated. A missing
        // function figure counts as two: three new functions over 101 x 101 points need 6 blocks
        // of 10201 doubles, 489648 bytes.
        growing += d && d->m_Re.capacity() < n ? 1 : 0;
        growing += d && d->m_Im.capacity() < n ? 1 : 0;
    }
    if (create)
        for (int j = FIGURE_FIRST_FUNCTION; j < FIGURE_FIRST_FUNCTION + functionCount; ++j)
            growing += numbers.count(j) ? 0 : 2;
    // Reserved all at once, as the run holds them; new[] leaves the pages untouched.
    std::vector<std::unique_ptr<double[]>> blocks;
    try {
        // Inside the try because this small allocation can fail too. The blocks free themselves on
        // either return.
        blocks.reserve(static_cast<std::size_t>(growing));
        for (int b = 0; b < growing; ++b)
            blocks.emplace_back(new double[static_cast<std::size_t>(count1)]);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CFigureList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(m_Figures.size());
        for (CFigure* f : m_Figures)
            ar.WriteObject(f);
        return;
    }
    // The new list is read completely before the old figures go, so an exception while reading
    // leaves the current figures in place.
    std::vector<std::unique_ptr<CFigure>> loaded = ar.ReadObjectList<CFigure>();
    DestroyAll();
    for (auto& f : loaded)
        Append(f.release());
}

std::uint32_t CompileOutputFunctions(std::string& programText, OutputProgram& program) {
    std::string errors;
    // The error texts are for the Output Functions dialog, not shown here.
    CompileProgram(std::string(programText), true, errors, program);
    // The text changes only in this case. The compiler is handed copies of the string, so the
    // caller sees the appended default and nothing else.
    if (program.empty()) {
        programText += kDefaultOutputFunction;
        CompileProgram(std::string(programText), true, errors, program);
    }
    std::uint32_t mask = 0;
    for (auto it = program.rbegin(); it != program.rend(); ++it)
        if (*it)
            (*it)->GetUsedVariables(mask);
    return mask;
}

CComplex EvaluateOutputFunction(const OutputProgram& program, int i, const ElementContext& context,
                                double& re, double& im) {
    if (i < 0 || i >= static_cast<int>(program.size()) || !program[static_cast<size_t>(i)])
        return CComplex();
    return program[static_cast<size_t>(i)]->Evaluate(context, re, im);
}

CFigure* GetOutputFunctionFigure(const OutputProgram& program, int i) {
    if (i < 0 || i >= static_cast<int>(program.size()) || !program[static_cast<size_t>(i)])
        return nullptr;
    return program[static_cast<size_t>(i)]->m_pFigure;
}
