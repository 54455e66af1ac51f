/*
 * Holds a square matrix and one input vector and multiplies them on request; Resize clears all
 * contents, so elements and input must be set after it and before Multiply.
 */
#include "calibration/3Matrix.h"

C3Matrix::C3Matrix()
{
    Resize(3);
}

C3Matrix::~C3Matrix() = default;

void C3Matrix::Resize(int n)
{
    m_nSize = n < 0 ? 0 : n;
    const size_t size = static_cast<size_t>(m_nSize);
    m_matrix.assign(size * size, 0.0);
    m_input.assign(size, 0.0);
    m_output.assign(size, 0.0);
}

void C3Matrix::Multiply()
{
    const size_t n = static_cast<size_t>(m_nSize);
    for (size_t r = 0; r < n; ++r) {
        double sum = 0;
        for (size_t c = 0; c < n; ++c)
            sum += m_matrix[r * n + c] * m_input[c];
        m_output[r] = sum;
    }
}
