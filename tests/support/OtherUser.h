#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// Permissions do not stop root, so a test of a save that permissions refuse runs its save as the
// unprivileged user nobody when it runs as root: in a child process that drops to nobody the way
// setpriv does (no supplementary groups, nobody's group, nobody's user) before it calls `work`.
// Run by anyone else, `work` runs right here.
namespace OtherUser {

// Whether the work would run as another user.
bool needed();

// Makes `path` and everything under it nobody's, so that the owner's permission bits are the ones
// that count for the work. Nothing to do (true) when the work runs here.
bool handOver(const QString &path);

// What `work` returned, or nothing when the child could not be made or did not end normally.
std::optional<QByteArray> run(const std::function<QByteArray()> &work);

} // namespace OtherUser
