{ Free Pascal's own deflate streams, raw (no zlib header): an independent check of the data
  of the backup archive.
    bkpdeflate inflate IN OUT    inflates the raw deflate stream IN into OUT
    bkpdeflate deflate IN OUT    compresses IN into the raw deflate stream OUT }
program bkpdeflate;

{$mode objfpc}{$H+}

uses
  Classes, SysUtils, zstream;

var
  Source, Target: TFileStream;
  Inflater: TDecompressionStream;
  Deflater: TCompressionStream;
  Buffer: array[0..65535] of Byte;
  Got: LongInt;
begin
  Source := TFileStream.Create(ParamStr(2), fmOpenRead);
  Target := TFileStream.Create(ParamStr(3), fmCreate);
  try
    if ParamStr(1) = 'inflate' then
    begin
      Inflater := TDecompressionStream.Create(Source, True);
      try
        repeat
          Got := Inflater.Read(Buffer, SizeOf(Buffer));
          if Got > 0 then
            Target.WriteBuffer(Buffer, Got);
        until Got <= 0;
      finally
        Inflater.Free;
      end;
    end
    else
    begin
      Deflater := TCompressionStream.Create(clDefault, Target, True);
      try
        Deflater.CopyFrom(Source, 0);
      finally
        Deflater.Free;
      end;
    end;
  finally
    Target.Free;
    Source.Free;
  end;
end.
