#pragma once
// The objects of a kind that live now, each for a job-site folder, newest first: what lends its
// open files to the routines called while it lives finds itself with `of(folder)`.

#include <QString>

template <class T> class FolderScoped {
public:
    FolderScoped(const FolderScoped&) = delete;
    FolderScoped& operator=(const FolderScoped&) = delete;

    // The newest of `folder` living now, or nullptr.
    static T* of(const QString& folder)
    {
        for (FolderScoped* s = newest(); s; s = s->previous_)
            if (s->folder_ == folder) return static_cast<T*>(s);
        return nullptr;
    }
    const QString& folder() const { return folder_; }

protected:
    explicit FolderScoped(const QString& folder) : folder_(folder), previous_(newest()) { newest() = this; }
    ~FolderScoped() { newest() = previous_; }

private:
    static FolderScoped*& newest()
    {
        static FolderScoped* s = nullptr;
        return s;
    }
    QString folder_;
    FolderScoped* previous_;
};
