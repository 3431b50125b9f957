/*
 * Turns typed calls into property and method calls on the attached control site. Results come back
 * as variants, and each call checks for a site first.
 */
#include "ui/Orvisto.h"

#include "control/OrvistoIds.h"
#include "platform/component/ControlSite.h"

wxWindow* COrvisto::GetWindow() const { return m_site ? m_site->GetWindow() : nullptr; }

long COrvisto::GetSampleID() const {
    CVariant v;
    std::int32_t id = -1;
    // A missing site, a failed call and a value that does not convert to a long all give -1.
    if (!m_site || ComFailed(m_site->GetProperty(DISPID_ORVISTO_SAMPLEID, &v)) || !v.ToLong(&id))
        return -1;
    return id;
}

void COrvisto::SetInternalTimer(bool on) {
    if (m_site)
        m_site->PutProperty(DISPID_ORVISTO_INTERNALTIMER, CVariant::Bool(on));
}

long COrvisto::NewFigure(long lNotThis) {
    CVariant result;
    if (!m_site ||
        ComFailed(m_site->InvokeMethod(DISPID_ORVISTO_NEWFIGURE,
                                       {CVariant::Long(static_cast<std::int32_t>(lNotThis))},
                                       &result)))
        return lNotThis;
    std::int32_t shown = static_cast<std::int32_t>(lNotThis);
    result.ToLong(&shown);
    return shown;
}
