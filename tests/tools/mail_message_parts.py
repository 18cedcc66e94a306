#!/usr/bin/env python3
"""Prints what a mail reader sees in a saved message: the address and subject headers
(decoded), the text body, and each attachment's file name, size and bytes (in hex)."""
import email
import email.policy
import sys


def main(path):
    with open(path, 'rb') as f:
        message = email.message_from_binary_file(f, policy=email.policy.default)
    out = []
    for name in ('To', 'From', 'Subject'):
        value = message.get(name)
        out.append('%s: %s' % (name, '' if value is None else str(value)))
    if message.defects:
        out.append('DEFECTS %s' % message.defects)
    body = message.get_body(preferencelist=('plain',))
    out.append('BODY')
    out.append(body.get_content() if body is not None else '')
    for part in message.iter_attachments():
        data = part.get_content()
        if isinstance(data, str):
            data = data.encode('utf-8')
        out.append('ATTACHMENT %s %d' % (part.get_filename(), len(data)))
        out.append(data.hex())
    sys.stdout.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main(sys.argv[1])
