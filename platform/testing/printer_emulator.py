"""A network printer for tests: listens on 127.0.0.1 at a free port and keeps the bytes of
each connection, in arrival order, in its own file job-<n>.bin of the given folder.

Prints "port <n>" once it listens, then "job <n> <bytes>" each time a connection has closed
and its file is complete (written under another name first, then renamed). Ends when its
standard input closes.
"""
import os
import selectors
import socket
import sys


def main():
    folder = sys.argv[1]
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(("127.0.0.1", 0))
    server.listen(16)
    server.setblocking(False)
    print("port %d" % server.getsockname()[1], flush=True)

    selector = selectors.DefaultSelector()
    selector.register(server, selectors.EVENT_READ, "accept")
    selector.register(sys.stdin, selectors.EVENT_READ, "stdin")
    jobs = 0
    while True:
        for key, _ in selector.select():
            if key.data == "stdin":
                if not sys.stdin.buffer.read1(4096):
                    return
            elif key.data == "accept":
                connection, _ = server.accept()
                connection.setblocking(False)
                jobs += 1
                name = os.path.join(folder, "job-%d.bin" % jobs)
                selector.register(connection, selectors.EVENT_READ,
                                  (jobs, name, open(name + ".part", "wb")))
            else:
                number, name, out = key.data
                data = key.fileobj.recv(65536)
                if data:
                    out.write(data)
                    continue
                selector.unregister(key.fileobj)
                key.fileobj.close()
                size = out.tell()
                out.close()
                os.rename(name + ".part", name)
                print("job %d %d" % (number, size), flush=True)


if __name__ == "__main__":
    main()
