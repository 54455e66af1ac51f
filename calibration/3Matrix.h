#pragma once
// A small square matrix that multiplies one input vector; indices are not checked.

#include <vector>

class C3Matrix
{
public:
    // 3 x 3, every element, input and output 0.
    C3Matrix();
    virtual ~C3Matrix();

    // Makes all three arrays anew for size n, all 0.
    void Resize(int n);
    void SetElement(int row, int column, double value) { m_matrix[Index(row * m_nSize + column)] = value; }
    void SetInput(int i, double value) { m_input[Index(i)] = value; }
    // output = matrix x input
    void Multiply();
    double GetOutput(int i) const { return m_output[Index(i)]; }
    int GetSize() const { return m_nSize; }

private:
    static size_t Index(int i) { return static_cast<size_t>(i); }

    int m_nSize = 0;
    std::vector<double> m_matrix; // row-major
    std::vector<double> m_input;
    std::vector<double> m_output;
};
