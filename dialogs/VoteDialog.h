// The rating prompt: five stars, then submit; five stars lead on to the store's review page.
#pragma once

#include "dialogs/ModalDialog.h"

class VoteDialog : public ModalDialog {
public:
    ENG_CREATE_FUNC(VoteDialog)
    bool init() override;

    void onShow(const std::string& mode);
    // From the star widget.
    void setRating(int stars);
    // The second step after five stars: the store button in place of submit.
    void askForGooglePlayReview();

    void onSubmit(eng::Ref* sender);
    void onVote(eng::Ref* sender);
    void onClose(eng::Ref* sender);
    // Back closes the prompt as its close button does; the stored vote stays as it was.
    void onBackKey() override { onClose(nullptr); }

    int getRating() const { return rating; }

    static constexpr int kDimAlphaRating = 192;
    static constexpr int kTitleTag = 20001;
    static constexpr int kDescriptionTag = 20002;
    static constexpr int kStarsTag = 20003;
    static constexpr int kSubmitTag = 10003;
    static constexpr int kStoreTag = 10004;

private:
    int rating = 0;
};
