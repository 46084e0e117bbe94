#pragma once

class TF_Fretes_CTRC;

namespace kobri::freightprint
{

class FreightLayout;

/**
 * @brief The freight-bill print job both print exports run on the host's live list form.
 *
 * It writes the page settings on the form's RDprint1, prints every bill selected in DBGrid1 on a page of its
 * own, closes the job (the preview, or the output chosen on RDprint1) and refreshes the list with
 * AtualizaFretes. An error while printing ends the loop; the job is still closed and the list refreshed, and
 * the error is then raised to the caller. The form is always reached through the host's variable.
 */
class FreightPrintJob
{
public:
    explicit FreightPrintJob(const FreightLayout& layout) : m_layout(layout) {}

    /// @param form the address of the host's variable holding its form.
    /// @throws kobri::Error without a form (no variable, or an empty one); whatever printing raised.
    void run(TF_Fretes_CTRC* const* form) const;

private:
    void printSelected(TF_Fretes_CTRC* const* form) const;

    const FreightLayout& m_layout;
};

} // namespace kobri::freightprint
