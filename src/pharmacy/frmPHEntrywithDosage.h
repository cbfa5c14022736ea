#pragma once

// "Pharmacy Request Entry Dosage": the medicine request window with a dosage code ("Freq.") and
// a dosage typed as free text, which the save writes into the requests' Frequency field.

#include "pharmacy/item_request_entry.h"

namespace pharmacy {

class frmPHEntrywithDosage : public ItemRequestEntry
{
    Q_OBJECT
public:
    frmPHEntrywithDosage();

    // The typed dosage of a saved request, in the given table's rows of the request; an
    // apostrophe is stored as a backtick, as the pharmacy's data has it.
    static void UpdateCommunicationFileField(const QString &idNum, const QString &requestNum,
                                             const QString &value, const QString &itemCode);
    static void UpdateLogBookField(const QString &idNum, const QString &requestNum,
                                   const QString &value, const QString &itemCode);

protected:
    bool enterFreeDosage(int row) override;
    void rowSaved(int row, const QString &requestNum) override;
};

} // namespace pharmacy
